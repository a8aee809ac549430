// Decodes the words of the IDENTIFY data (ACS-4, 7.13.6).
#include "base/ata_identify.h"

#include "base/pool.h"

namespace orvo {
namespace {

constexpr size_t kConfigurationWord = 0;
constexpr uint16_t kAtapi = 1 << 15;
constexpr size_t kModelWord = 27;
constexpr size_t kModelWords = 20;
constexpr size_t kSectors28Word = 60;
constexpr size_t kSataCapabilitiesWord = 76;
constexpr uint16_t kSataGeneration1And2 = 0x6;
constexpr size_t kSataFeaturesWord = 78;
constexpr uint16_t kSettingsPreservation = 0x40;
constexpr size_t kCommandSetWord = 83;
constexpr uint16_t kAddress48 = 1 << 10;
constexpr size_t kSectors48Word = 100;
constexpr size_t kSectorFormatWord = 106;
constexpr uint16_t kSectorFormatMask = 0xD000;
constexpr uint16_t kValidWithLongSectors = 0x5000;
constexpr size_t kWordsPerSectorWord = 117;
constexpr size_t kSecurityStatusWord = 128;
constexpr uint16_t kSecurityEnabled = 0x2;
constexpr uint16_t kSecurityLocked = 0x4;
constexpr uint16_t kNotReported = 0xFFFF;
constexpr uint64_t kUsualSectorSize = 512;

}  // namespace

AtaIdentifyData::AtaIdentifyData(ByteSpan data) { CopyBytes(AsMutableBytes(words_), data); }

std::optional<AtaIdentifyData> AtaIdentifyData::TryRead(EFI_DISK_INFO_PROTOCOL& disk) {
  uint32_t size = sizeof(words_);
  Buffer data;
  const auto identify = [&] {
    data = Buffer::Allocate(size);
    return data ? disk.Identify(&disk, data.data(), &size) : EFI_OUT_OF_RESOURCES;
  };
  EFI_STATUS status = identify();
  if (status == EFI_BUFFER_TOO_SMALL) status = identify();
  if (EFI_ERROR(status)) return std::nullopt;
  return AtaIdentifyData(data.Span());
}

AtaIdentifyData AtaIdentifyData::Read(EFI_DISK_INFO_PROTOCOL& disk) {
  return TryRead(disk).value_or(AtaIdentifyData(ByteSpan()));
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

bool AtaIdentifyData::IsSerialAta() const {
  return ReportsSerialAta() && (words_[kSataCapabilitiesWord] & kSataGeneration1And2);
}

bool AtaIdentifyData::PreservesUnlockedState() const {
  return ReportsSerialAta() && (words_[kSataFeaturesWord] & kSettingsPreservation) &&
         (words_[kSecurityStatusWord] & (kSecurityEnabled | kSecurityLocked)) == kSecurityEnabled;
}

uint64_t AtaIdentifyData::Number(size_t firstWord, size_t wordCount) const {
  return LoadUnsigned(ElementBytes(std::span(words_).subspan(firstWord, wordCount)));
}

uint64_t AtaIdentifyData::SectorSize() const {
  if ((words_[kSectorFormatWord] & kSectorFormatMask) != kValidWithLongSectors) return kUsualSectorSize;
  return Number(kWordsPerSectorWord, 2) * sizeof(uint16_t);
}

bool AtaIdentifyData::ReportsSerialAta() const { return words_[kSataCapabilitiesWord] != kNotReported; }

}  // namespace orvo
