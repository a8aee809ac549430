#include "update/image/volume_walk.h"

#include <gtest/gtest.h>

#include "tests/fake/firmware.h"
#include "tests/host/update/decompress.h"
#include "uefi/board/flash.h"

namespace orvo {
namespace {

constexpr EFI_GUID kOtherFile = "11111111-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID kWrapper = "AAAAAAAA-2222-3333-4444-555555555555"_guid;
constexpr AsciiView kProgram = "the flash driver";
constexpr size_t kFirstFile = 0x48;
constexpr size_t kFirstSection = kFirstFile + sizeof(EFI_FFS_FILE_HEADER);

Bytes Join(std::initializer_list<Bytes> parts, size_t alignment = 1) {
  ByteWriter joined;
  for (const Bytes& part : parts) joined.Zeros(AlignUp(joined.Size(), alignment) - joined.Size()).Append(part);
  return joined.Finish();
}

Bytes Section(uint8_t type, ByteSpan contents) {
  return ByteWriter().U32((contents.size() + 4) | type << 24).Append(contents).Finish();
}

Bytes Program() { return Section(EFI_SECTION_PE32, ElementBytes(kProgram)); }

Bytes Compressed(uint8_t method, ByteSpan data) {
  return Section(EFI_SECTION_COMPRESSION, ByteWriter().U32(0).U8(method).Append(data).Finish());
}

Bytes StandardCompressed(Bytes data) {
  for (uint8_t& byte : data) byte = ~byte;
  return Compressed(EFI_STANDARD_COMPRESSION, ByteWriter().U32(data.size()).Append(data).Finish());
}

Bytes Lzma() { return fake::ReadHostFile("generated/update/program.lzma"); }

Bytes File(const EFI_GUID& name, uint8_t type, ByteSpan body) {
  const auto size = static_cast<uint32_t>(sizeof(EFI_FFS_FILE_HEADER) + body.size());
  return ByteWriter().Write(EFI_FFS_FILE_HEADER{name, 0, type, 0, size, 0xF8}).Append(body).Finish();
}

Bytes Driver(ByteSpan sections) { return File(kFlashDriverFile, EFI_FV_FILETYPE_DRIVER, sections); }

Bytes Volume(ByteSpan files) {
  const EFI_FIRMWARE_VOLUME_HEADER header{
      .FvLength = kFirstFile + files.size(), .Signature = EFI_FVH_SIGNATURE, .HeaderLength = kFirstFile};
  return ByteWriter().Write(header).Zeros(kFirstFile - sizeof(header)).Append(files).Finish();
}

Bytes Nest(ByteSpan volume) {
  return Volume(
      File(kOtherFile, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE, Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume)));
}

Bytes InCapsule(ByteSpan volumes, int sizeError) {
  constexpr uint16_t kHeaderSize = 0x20;
  const auto total = static_cast<uint32_t>(kHeaderSize + volumes.size() + sizeError);
  return ByteWriter()
      .Write(UpdateCapsuleHeader{UpdateCapsuleHeader::kGuid, 0, 0, total, kHeaderSize})
      .U16(0)
      .Append(volumes)
      .Finish();
}

template <typename T>
Bytes Patched(Bytes bytes, size_t offset, T value) {
  EXPECT_TRUE(StoreAt(bytes, offset, value));
  return bytes;
}

// The wrapped sections follow the 24-byte header as they are.
EFI_STATUS EFIAPI Unwrap(const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** output,
                         size_t* size, uint32_t*) {
  const ByteSpan inner = BytesAt(section, LoadUnsigned(BytesAt(section, 3))).subspan(24);
  *output = AllocateCopyPool(inner);
  *size = inner.size();
  return EFI_SUCCESS;
}

Bytes Wrapped(const EFI_GUID& definition, ByteSpan sections) {
  return Section(EFI_SECTION_GUID_DEFINED, ByteWriter().Write(definition).U16(24).U16(0).Append(sections).Finish());
}

class VolumeWalkTest : public testing::Test {
 protected:
  struct Case {
    const char* name;
    Bytes image;
  };

  void SetUp() override {
    test::InstallDecompress();
    extractorHandle_ = fake::NewHandle(kWrapper, &extractor_);
  }
  // The extractor goes with the test, so the next one must not find it.
  void TearDown() override { gBS->UninstallProtocolInterface(extractorHandle_, &kWrapper, &extractor_); }

  static std::optional<Ascii> FindProgram(ByteSpan image) {
    VolumeWalk walk;
    const auto found = walk.FindFfsSection(SkipCapsuleHeader(image), kFlashDriverFile, EFI_SECTION_PE32);
    return found ? std::optional(Ascii(AsAscii(*found))) : std::nullopt;
  }

 private:
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL extractor_{Unwrap};
  EFI_HANDLE extractorHandle_ = nullptr;
};

TEST_F(VolumeWalkTest, FindsTheDriverWhereverItMayLie) {
  const Bytes plain = Volume(Driver(Program()));
  const Bytes odd = Section(EFI_SECTION_RAW, Bytes(3));
  const EFI_FFS_FILE_HEADER large{kFlashDriverFile, 0, EFI_FV_FILETYPE_DRIVER, FFS_ATTRIB_LARGE_FILE, 0, 0xF8};
  const Bytes extendedHeader = ByteWriter().Write(kOtherFile).U32(21).Zeros(4).Finish();
  const Case cases[] = {
      {"plain", plain},
      {"made by the tool", fake::ReadHostFile("generated/update/signed.cap")},
      {"behind a capsule header", InCapsule(plain, 0)},
      {"at the next 4 KiB", Join({Bytes(1), plain}, 4 * kKiB)},
      {"right after another volume", Join({Volume(File(kOtherFile, EFI_FV_FILETYPE_RAW, Bytes(8))), plain})},
      {"after odd-sized neighbours", Volume(Join({File(kOtherFile, 1, odd), Driver(Join({odd, Program()}, 4))}, 8))},
      {"after an extended header",
       Patched<uint16_t>(Volume(Join({extendedHeader, Driver(Program())})), 0x34, kFirstFile)},
      {"nested twice", Nest(Nest(plain))},
      {"a large file", Volume(ByteWriter().Write(large).U64(32 + Program().size()).Append(Program()).Finish())},
      {"a large section",
       Volume(Driver(ByteWriter().U32(0x10FFFFFF).U32(8 + kProgram.size()).Append(ElementBytes(kProgram)).Finish()))},
      {"stored", Volume(Driver(Compressed(EFI_NOT_COMPRESSED, Program())))},
      {"standard compression", Volume(Driver(StandardCompressed(Program())))},
      {"LZMA", Volume(Driver(Compressed(2, Lzma())))},
      {"after LZMA that is only a header", Volume(Driver(Join({Compressed(2, Bytes(13)), Program()}, 4)))},
      {"GUID-defined", Volume(Driver(Wrapped(kWrapper, Program())))},
      {"after an unknown GUID", Volume(Driver(Join({Wrapped(kOtherFile, {}), Program()}, 4)))},
  };
  for (const Case& test : cases) EXPECT_EQ(FindProgram(test.image), kProgram) << test.name;
}

TEST_F(VolumeWalkTest, EndsWithoutAResultOnMalformedImages) {
  const Bytes plain = Volume(Driver(Program()));
  Bytes deep = plain;
  for (int level = 0; level < 200; ++level) deep = Nest(deep);
  Bytes cutLzma = Lzma();
  cutLzma.resize(20);
  const Case cases[] = {
      {"empty", {}},
      {"capsule of another size", InCapsule(plain, 1)},
      {"volume off the 4 KiB grid", Join({Bytes(8), plain})},
      {"volume of size 0", Patched<uint64_t>(plain, 0x20, 0)},
      {"volume beyond the image", Patched<uint64_t>(plain, 0x20, plain.size() + 1)},
      {"extended header beyond the volume", Patched<uint16_t>(plain, 0x34, 0xFFF0)},
      {"file of size 0", Patched<uint16_t>(Nest(plain), kFirstFile + 0x14, 0)},
      {"file beyond the volume", Patched<uint8_t>(plain, kFirstFile + 0x14, plain.size() - kFirstFile + 1)},
      {"erased file", Patched<uint8_t>(plain, kFirstFile + 0x17, 0xFF)},
      {"raw file", Volume(File(kFlashDriverFile, EFI_FV_FILETYPE_RAW, Program()))},
      {"section of size 0", Patched<uint32_t>(plain, kFirstSection, 0)},
      {"section beyond the file", Patched<uint8_t>(Join({plain, Bytes(64)}), kFirstSection, Program().size() + 1)},
      {"LZMA of 4 GiB", Volume(Driver(Compressed(2, Patched<uint64_t>(Lzma(), 5, (4ULL << 30) + Program().size()))))},
      {"LZMA cut short", Volume(Driver(Compressed(2, cutLzma)))},
      {"standard compression of 4 GiB", Volume(Driver(Compressed(EFI_STANDARD_COMPRESSION, Bytes(8, 0xFF))))},
      {"nested without end", deep},
  };
  const size_t pool = fake::PoolBytesInUse();
  for (const Case& test : cases) EXPECT_EQ(FindProgram(test.image), std::nullopt) << test.name;
  EXPECT_EQ(fake::PoolBytesInUse(), pool);
}

}  // namespace
}  // namespace orvo
