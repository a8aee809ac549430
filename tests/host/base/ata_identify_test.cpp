/*
 * Checks what AtaIdentifyData makes of the words of an ATA identify answer: features, model,
 * capacity and device kind. Most cases build the answer directly from a few chosen words. The last
 * test goes through a fake disk info protocol instead, to cover an answer of unusual length and a
 * failing drive.
 */
#include "base/ata_identify.h"

#include <gtest/gtest.h>

#include "tests/fake/singleton.h"

namespace orvo {
namespace {

// A drive whose answer may be longer than the 512 bytes of ATA, or fail.
struct Drive : EFI_DISK_INFO_PROTOCOL {
  EFI_STATUS failure = EFI_SUCCESS;
  // 260 words are 520 bytes, 8 more than an ATA answer.
  std::vector<uint16_t> words = std::vector<uint16_t>(260);
};

// The protocol counts in 32 bits and CopyOut in size_t, hence the detour through room. The size is
// written back whatever CopyOut returns, but is left alone when the drive fails.
EFI_STATUS EFIAPI Identify(EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
  const Drive& drive = *static_cast<Drive*>(self);
  if (EFI_ERROR(drive.failure)) return drive.failure;
  size_t room = *size;
  const EFI_STATUS status = fake::CopyOut(ElementBytes(drive.words), &room, data);
  *size = static_cast<uint32_t>(room);
  return status;
}

// Words that are not listed are zero.
AtaIdentifyData Answer(std::initializer_list<std::pair<size_t, uint16_t>> words) {
  std::array<uint16_t, 256> all = {};
  for (const auto& [index, value] : words) all[index] = value;
  return AtaIdentifyData(AsBytes(all));
}

TEST(AtaIdentify, SerialAtaAndSecurityComeFromTheirWords) {
  struct Case {
    uint16_t capabilities;  // Word 76.
    uint16_t features;      // Word 78.
    uint16_t security;      // Word 128.
    bool serialAta;
    bool preservesUnlockedState;
  };
  const Case cases[] = {
      {0x0006, 0x0040, 0x0002, true, true},    // Enabled and unlocked.
      {0xFFFF, 0x0040, 0x0002, false, false},  // Word 76 not reported.
      {0x0004, 0x0000, 0x0002, true, false},   // Settings are not preserved.
      {0x0002, 0x0040, 0x0006, true, false},   // Locked.
      {0x0002, 0x0040, 0x0000, true, false},   // No password set.
      {0x0008, 0x0040, 0x0002, false, true},   // Only the third generation.
  };
  // The two answers are independent: the last row is no Serial ATA by bit 3 alone, yet keeps its
  // unlocked state. An unreported word 76 denies both.
  for (const Case& c : cases) {
    const AtaIdentifyData data = Answer({{76, c.capabilities}, {78, c.features}, {128, c.security}});
    EXPECT_EQ(data.IsSerialAta(), c.serialAta) << std::hex << c.capabilities;
    EXPECT_EQ(data.PreservesUnlockedState(), c.preservesUnlockedState) << std::hex << c.capabilities << c.security;
  }
}

TEST(AtaIdentify, TheModelLosesItsPaddingAndTheCapacityItsUnusedWords) {
  // ATA strings hold the first character of each pair in the high byte. Word 60 counts sectors of
  // 512 bytes.
  const AtaIdentifyData blanks = Answer({{27, 'A' << 8 | 'B'}, {28, 'C' << 8 | ' '}, {29, 0x2020}, {60, 0x10}});
  EXPECT_EQ(blanks.Model(), "ABC");
  EXPECT_EQ(blanks.CapacityInBytes(), 0x10u * 512);
  // Bit 10 of word 83 selects the 48-bit sector count from word 100. Word 106 announces a longer
  // logical sector, whose size word 117 gives in 16-bit words: 2048 words are 4096 bytes.
  const AtaIdentifyData zeros = Answer({{27, 'X' << 8}, {83, 1 << 10}, {100, 2}, {106, 0x5000}, {117, 2048}});
  EXPECT_EQ(zeros.Model(), "X");
  EXPECT_EQ(zeros.CapacityInBytes(), 2u * 4096);
  EXPECT_TRUE(Answer({{0, 0x8580}}).IsAtapi());
}

TEST(AtaIdentify, ALongAnswerIsReadAndAFailureIsNoAnswer) {
  Drive drive{{.Identify = Identify}};
  drive.words[27] = 'Q' << 8;
  EXPECT_EQ(AtaIdentifyData::TryRead(drive)->Model(), "Q");

  drive.failure = EFI_DEVICE_ERROR;
  EXPECT_FALSE(AtaIdentifyData::TryRead(drive));
  // Read gives zeros where TryRead gives nothing, even though the drive still holds the Q.
  EXPECT_EQ(AtaIdentifyData::Read(drive).Word(27), 0);
}

}  // namespace
}  // namespace orvo
