#include <gtest/gtest.h>

#include <utility>

#include "base/calendar.h"
#include "base/clock.h"
#include "base/device_path.h"
#include "base/event.h"
#include "base/nvram.h"
#include "tests/fake/firmware.h"

namespace orvo {
namespace {

TEST(ByteReader, AShortReadFailsForGood) {
  const Bytes data{0x12, 0x34, 'a', 0, 'b'};
  ByteReader reader(data);
  EXPECT_EQ(reader.BigU16(), 0x1234);
  EXPECT_EQ(reader.TerminatedString(), u"");
  reader.Seek(0);
  EXPECT_EQ(reader.U8(), 0);
  EXPECT_FALSE(reader.Ok());
  EXPECT_FALSE(Slice(data, 2, SIZE_MAX));
}

TEST(Strings, ParsingRefusesStrayCharactersAndOverflow) {
  EXPECT_EQ(ParseUnsigned(u"18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseUnsigned("fF", 16), 255u);
  for (const char* text : {"", "1a", "-1", "18446744073709551616"}) EXPECT_FALSE(ParseUnsigned(text)) << text;
}

TEST(DevicePath, RefusesNodesThatDoNotFit) {
  const Bytes malformed[] = {{}, {1, 1, 6, 0, 0, 2}, {1, 1, 0, 0, 0x7F, 0xFF, 4, 0}, {1, 1, 9, 0, 0x7F, 0xFF, 4, 0}};
  for (const Bytes& bytes : malformed) EXPECT_FALSE(DevicePath::Parse(bytes));

  const DevicePath device = *DevicePath::Parse(Bytes{1, 1, 6, 0, 0, 2, 0x7F, 0xFF, 4, 0, 0xEE});
  const DevicePath file = DevicePath(device).AppendFile(u"a");
  EXPECT_EQ(ToBytes(file.View()), (Bytes{1, 1, 6, 0, 0, 2, 4, 4, 8, 0, 'a', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_TRUE(file.StartsWith(device));
  EXPECT_FALSE(device.StartsWith(file));
}

TEST(Nvram, ListsNamesOfAnyLengthAndChecksSizes) {
  const String longName(300, u'n');
  WriteVariable(u"A", EFI_GLOBAL_VARIABLE, kStored, Bytes{1, 2, 3});
  WriteVariable(longName.c_str(), EFI_GLOBAL_VARIABLE, kStored, Bytes{1, 2});
  ASSERT_EQ(ListVariables().size(), 2u);
  EXPECT_EQ(ListVariables()[1].name, longName);
  EXPECT_EQ(ReadVariableAs<uint16_t>(longName.c_str(), EFI_GLOBAL_VARIABLE), 0x0201);
  EXPECT_FALSE(ReadVariableAs<uint16_t>(u"A", EFI_GLOBAL_VARIABLE));
  EXPECT_FALSE(ReadVariableAs<uint32_t>(u"A", EFI_GLOBAL_VARIABLE));
}

// Only a variable that is there is deleted with a write.
TEST(Nvram, DeletesWithAWriteOnlyAVariableThatIsThere) {
  static size_t writes = 0;
  static decltype(EFI_RUNTIME_SERVICES::SetVariable) write = nullptr;
  writes = 0;
  write = std::exchange(gRT->SetVariable, [](const char16_t* name, const EFI_GUID* guid, uint32_t attributes,
                                             size_t size, const void* data) EFIAPI {
    ++writes;
    return write(name, guid, attributes, size, data);
  });
  WriteVariable(u"A", EFI_GLOBAL_VARIABLE, kStored, Bytes{1});
  EXPECT_EQ(DeleteVariable(u"B", EFI_GLOBAL_VARIABLE), EFI_NOT_FOUND);
  EXPECT_EQ(writes, 1u);
  EXPECT_EQ(DeleteVariable(u"A", EFI_GLOBAL_VARIABLE), EFI_SUCCESS);
  EXPECT_EQ(writes, 2u);
  EXPECT_FALSE(ReadVariable(u"A", EFI_GLOBAL_VARIABLE));
  EXPECT_EQ(DeleteVariable(u"A", EFI_GLOBAL_VARIABLE), EFI_NOT_FOUND);
  EXPECT_EQ(writes, 2u);
  gRT->SetVariable = write;
}

TEST(Calendar, DayOfWeek) {
  EXPECT_EQ(GetDayOfWeek({2000, 2, 29}), 2);
  EXPECT_EQ(GetDayOfWeek({2024, 1, 1}), 1);
  EXPECT_EQ(GetDayOfWeek({2100, 3, 1}), 1);
}

TEST(Clock, AgreesWithTheFirmwareTimers) {
  uint64_t elapsed = 0;
  const fake::Outcome outcome = fake::Run([&] {
    const uint64_t start = NowMilliseconds();
    const Event timer = Event::Timer();
    timer.SetOnce(500);
    while (!timer.IsSignaled()) continue;
    elapsed = NowMilliseconds() - start;
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  });
  EXPECT_EQ(outcome, fake::Outcome::Reset);
  EXPECT_NEAR(elapsed, 500, 2);
}

}  // namespace
}  // namespace orvo
