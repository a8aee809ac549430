// Decodes the words of the IDENTIFY data.
#include "engine/devices/ata_identify.h"

#include "base/pool.h"

namespace orvo {
namespace {

constexpr size_t kConfigurationWord = 0;
constexpr uint16_t kAtapi = 1 << 15;
constexpr size_t kModelWord = 27;
constexpr size_t kModelWords = 20;
constexpr size_t kSectors28Word = 60;
constexpr size_t kCommandSetWord = 83;
constexpr uint16_t kAddress48 = 1 << 10;
constexpr size_t kSectors48Word = 100;
constexpr size_t kSectorFormatWord = 106;
constexpr uint16_t kSectorFormatMask = 0xD000;
constexpr uint16_t kValidWithLongSectors = 0x5000;
constexpr size_t kWordsPerSectorWord = 117;
constexpr uint64_t kUsualSectorSize = 512;

}  // namespace

AtaIdentifyData::AtaIdentifyData(ByteSpan data) { CopyBytes(AsMutableBytes(words_), data); }

AtaIdentifyData AtaIdentifyData::Read(EFI_DISK_INFO_PROTOCOL& disk) {
  uint32_t size = sizeof(words_);
  Buffer data;
  const auto identify = [&] {
    data = Buffer::Allocate(size);
    return data ? disk.Identify(&disk, data.data(), &size) : EFI_OUT_OF_RESOURCES;
  };
  EFI_STATUS status = identify();
  if (status == EFI_BUFFER_TOO_SMALL) status = identify();
  return AtaIdentifyData(EFI_ERROR(status) ? ByteSpan() : data.Span());
}

bool AtaIdentifyData::IsAtapi() const { return words_[kConfigurationWord] & kAtapi; }

// Each word holds its first character in the high byte.
Ascii AtaIdentifyData::Model() const {
  ByteWriter text;
  for (uint16_t word : std::span(words_).subspan(kModelWord, kModelWords)) text.BigU16(word);
  AsciiView field = AsAscii(text.View());
  const AsciiView model = TakeUntil(field, '\0');
  return Ascii(model.substr(0, model.find_last_not_of(' ') + 1));
}

uint64_t AtaIdentifyData::CapacityInBytes() const {
  if (words_[kCommandSetWord] & kAddress48) return Number(kSectors48Word, 4) * SectorSize();
  return Number(kSectors28Word, 2) * kUsualSectorSize;
}

uint64_t AtaIdentifyData::Number(size_t firstWord, size_t wordCount) const {
  return LoadUnsigned(ElementBytes(std::span(words_).subspan(firstWord, wordCount)));
}

uint64_t AtaIdentifyData::SectorSize() const {
  if ((words_[kSectorFormatWord] & kSectorFormatMask) != kValidWithLongSectors) return kUsualSectorSize;
  return Number(kWordsPerSectorWord, 2) * sizeof(uint16_t);
}

}  // namespace orvo
