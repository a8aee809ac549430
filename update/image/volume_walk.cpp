#include "update/image/volume_walk.h"

#include "base/protocols.h"
#include "uefi/board/flash.h"
#include "uefi/decompress.h"
#include "uefi/firmware_volume.h"
#include "update/image/lzma.h"

namespace orvo {
namespace {

constexpr size_t kVolumeAlignment = 4 * kKiB;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr uint32_t kExtendedSectionSize = 0xFFFFFF;
constexpr uint8_t kErasedState = 0xFF;

// A file or a section.
struct Element {
  ByteSpan whole;
  ByteSpan contents;
};

// The element whose header `reader` has just read; nothing when its size is less than that or more than is there.
std::optional<Element> ElementOf(ByteSpan bytes, const ByteReader& reader, uint64_t size) {
  if (!reader.Ok() || size < reader.Offset() || size > bytes.size()) return std::nullopt;
  return Element{bytes.first(size), bytes.first(size).subspan(reader.Offset())};
}

ByteSpan From(ByteSpan bytes, size_t offset) { return bytes.subspan(std::min(offset, bytes.size())); }

bool IsVolume(const EFI_FIRMWARE_VOLUME_HEADER& header, size_t room) {
  return header.Signature == EFI_FVH_SIGNATURE && header.FvLength >= sizeof(header) && header.FvLength <= room;
}

ByteSpan FilesOf(ByteSpan volume) {
  const auto header = ByteReader(volume).Read<EFI_FIRMWARE_VOLUME_HEADER>();
  size_t end = header.HeaderLength;
  if (header.ExtHeaderOffset) {
    const std::optional<uint32_t> size = LoadAt<uint32_t>(volume, header.ExtHeaderOffset + sizeof(EFI_GUID));
    end = size ? size_t{header.ExtHeaderOffset} + *size : volume.size();
  }
  return end < sizeof(header) ? ByteSpan() : From(volume, AlignUp(end, kFileAlignment));
}

EFI_STATUS DecodeStandard(EFI_DECOMPRESS_PROTOCOL& decoder, ByteSpan packed, size_t sizeLimit, Buffer& unpacked) {
  const auto packedSize = static_cast<uint32_t>(packed.size());
  uint32_t size = 0;
  uint32_t scratchSize = 0;
  const EFI_STATUS status = decoder.GetInfo(&decoder, packed.data(), packedSize, &size, &scratchSize);
  if (EFI_ERROR(status)) return status;
  if (size > sizeLimit) return EFI_BAD_BUFFER_SIZE;
  const Buffer scratch = Buffer::Allocate(scratchSize);
  unpacked = Buffer::Allocate(size);
  if (!scratch || !unpacked) return EFI_OUT_OF_RESOURCES;
  return decoder.Decompress(&decoder, packed.data(), packedSize, unpacked.data(), size, scratch.data(), scratchSize);
}

}  // namespace

ByteSpan SkipCapsuleHeader(ByteSpan image) {
  const std::optional<UpdateCapsuleHeader> header = LoadAt<UpdateCapsuleHeader>(image);
  const bool present =
      header && LoadAt<EFI_GUID>(image) == UpdateCapsuleHeader::kGuid && header->totalSize == image.size();
  return present ? From(image, header->volumeOffset) : image;
}

bool HoldsFirmwareVolume(ByteSpan image) {
  for (ByteSpan rest = SkipCapsuleHeader(image); const auto header = LoadAt<EFI_FIRMWARE_VOLUME_HEADER>(rest);
       rest = From(rest, kVolumeAlignment)) {
    if (IsVolume(*header, rest.size())) return true;
  }
  return false;
}

class VolumeWalk::Descent {
 public:
  explicit Descent(VolumeWalk& walk) : depth_(++walk.depth_) {}
  ~Descent() { --depth_; }
  bool IsTooDeep() const { return depth_ > kMaxDepth; }

 private:
  unsigned& depth_;
};

std::optional<VolumeWalk::File> VolumeWalk::FindFfsFileInFv(ByteSpan image, const EFI_GUID& name) {
  const Descent descent(*this);
  if (descent.IsTooDeep()) return std::nullopt;
  while (const auto header = LoadAt<EFI_FIRMWARE_VOLUME_HEADER>(image)) {
    const bool isVolume = IsVolume(*header, image.size());
    if (const auto file = isVolume ? FindInVolume(image.first(header->FvLength), name) : std::nullopt) return file;
    image = From(image, isVolume ? header->FvLength : kVolumeAlignment);
  }
  return std::nullopt;
}

std::optional<VolumeWalk::File> VolumeWalk::FindInVolume(ByteSpan volume, const EFI_GUID& name) {
  for (ByteSpan rest = FilesOf(volume);;) {
    ByteReader reader(rest);
    const auto header = reader.Read<EFI_FFS_FILE_HEADER>();
    const uint64_t size = header.Attributes & FFS_ATTRIB_LARGE_FILE ? reader.U64() : header.Size;
    const std::optional<Element> file = ElementOf(rest, reader, size);
    if (!file || header.State == kErasedState) return std::nullopt;
    if (header.Name == name) return File{header.Type, file->contents};
    if (header.Type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) {
      const std::optional<ByteSpan> nested = FindFfsSection(file->contents, EFI_SECTION_FIRMWARE_VOLUME_IMAGE);
      if (const auto found = nested ? FindFfsFileInFv(*nested, name) : std::nullopt) return found;
    }
    rest = From(rest, AlignUp(size, kFileAlignment));
  }
}

std::optional<ByteSpan> VolumeWalk::FindFfsSection(ByteSpan image, const EFI_GUID& name, uint8_t type) {
  const std::optional<File> file = FindFfsFileInFv(image, name);
  if (!file || file->type == EFI_FV_FILETYPE_RAW || file->type == EFI_FV_FILETYPE_FFS_PAD) return std::nullopt;
  return FindFfsSection(file->body, type);
}

std::optional<ByteSpan> VolumeWalk::FindFfsSection(ByteSpan sections, uint8_t type) {
  const Descent descent(*this);
  while (!descent.IsTooDeep()) {
    ByteReader reader(sections);
    const auto header = reader.Read<EFI_COMMON_SECTION_HEADER>();
    const uint32_t size = header.Size == kExtendedSectionSize ? reader.U32() : header.Size;
    const std::optional<Element> section = ElementOf(sections, reader, size);  // Erased bytes give none either.
    if (!section) break;
    if (header.Type == type) return section->contents;
    if (header.Type == EFI_SECTION_GUID_DEFINED) {
      if (const auto extracted = ExtractGuidedSection(section->whole, section->contents)) {
        return FindFfsSection(*extracted, type);
      }
    }
    ByteSpan unpacked;
    if (header.Type == EFI_SECTION_COMPRESSION && !EFI_ERROR(DecompressSection(section->contents, unpacked))) {
      if (const auto found = FindFfsSection(unpacked, type)) return found;
    }
    sections = From(sections, AlignUp(size, kSectionAlignment));
  }
  return std::nullopt;
}

std::optional<ByteSpan> VolumeWalk::ExtractGuidedSection(ByteSpan section, ByteSpan contents) {
  ByteReader reader(contents);
  const auto definition = reader.Read<EFI_GUID>();
  const size_t dataOffset = reader.U16();
  reader.Skip(sizeof(uint16_t));  // Attributes.
  if (!reader.Ok() || dataOffset > section.size() || !unpackingAllowance_) return std::nullopt;

  const auto* extractor = Locate<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(definition);
  void* output = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!extractor || EFI_ERROR(extractor->ExtractSection(extractor, section.data(), &output, &size, &authentication))) {
    return std::nullopt;
  }
  return Keep(Buffer::Adopt(output, size));
}

EFI_STATUS VolumeWalk::DecompressSection(ByteSpan contents, ByteSpan& sections) {
  auto* decoder = Locate<EFI_DECOMPRESS_PROTOCOL>();
  if (!decoder) return EFI_NOT_FOUND;
  ByteReader reader(contents);
  reader.Skip(sizeof(uint32_t));  // The unpacked size, which the packed data repeats.
  const uint8_t method = reader.U8();
  if (!reader.Ok()) return EFI_INVALID_PARAMETER;
  if (method == EFI_NOT_COMPRESSED) {
    sections = reader.Rest();
    return EFI_SUCCESS;
  }

  Buffer unpacked;
  const EFI_STATUS status = method == EFI_STANDARD_COMPRESSION
                                ? DecodeStandard(*decoder, reader.Rest(), unpackingAllowance_, unpacked)
                                : DecodeLzma(reader.Rest(), unpackingAllowance_, unpacked);
  const ByteSpan kept = Keep(std::move(unpacked));  // A failed attempt counts against the allowance too.
  if (!EFI_ERROR(status)) sections = kept;
  return status;
}

ByteSpan VolumeWalk::Keep(Buffer unpacked) {
  if (!unpacked) return {};
  unpackingAllowance_ -= std::min(std::max(unpacked.size(), kVolumeAlignment), unpackingAllowance_);
  return unpacked_.emplace_back(std::move(unpacked)).Span();
}

}  // namespace orvo
