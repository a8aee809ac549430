// The POST screen as other drivers and the operating system meet it: messages, logos, the logo table and the hot keys.
#include "text/post/post_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "base/format.h"
#include "base/image/bmp.h"
#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_screen.h"
#include "engine/engine.h"
#include "engine/hooks/hooks.h"
#include "engine/strings/hii_strings.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/fresh_start.h"
#include "tests/host/support/string_writes.h"
#include "text/post/bgrt.h"
#include "text/post/post_images.h"
#include "text/post/title_strings.h"
#include "text/screen/screen_buffer.h"
#include "uefi/board/firmware_version.h"
#include "uefi/board/password_variable.h"

namespace orvo {
namespace {

using fake::Console;
using fake::Graphics;

constexpr EFI_GUID kSmallLogo = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
constexpr EFI_GUID kLargeLogo = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
constexpr uint32_t kLogoColor = 0x336699;

SetupEngineProtocol& engine = gEngine.protocol;

BltBuffer Plain(uint32_t width, uint32_t height) {
  BltBuffer picture;
  picture.Reserve(width, height);
  std::fill(picture.Pixels().begin(), picture.Pixels().end(), BltPixel{0x99, 0x66, 0x33, 0});
  return picture;
}

void AddLogo(const EFI_GUID& file, uint32_t width, uint32_t height) {
  fake::AddFirmwareSection(file, EFI_SECTION_RAW, BltBufferToBmp(Plain(width, height)));
}

void StartPost(QuietBoot quiet = QuietBoot::Off) {
  test::StoreRecord(PasswordVariable{.quietBoot = quiet});
  test::StartDriver();
  fake::ConnectConsoles();
}

// The bounds of the pixels of one colour.
PixelRect AreaOf(uint32_t color) {
  size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
  for (size_t i = 0; i < Graphics().pixels.size(); ++i) {
    const size_t x = i % Graphics().Width(), y = i / Graphics().Width();
    if (Graphics().ColorAt(x, y) != color) continue;
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = y + 1;
  }
  return right == 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
}

std::map<size_t, Bytes> acpiTables;

void InstallAcpi() {
  static EFI_ACPI_TABLE_PROTOCOL acpi{[](EFI_ACPI_TABLE_PROTOCOL*, const void* table, size_t size, size_t* key) EFIAPI {
                                        static size_t lastKey = 0;
                                        acpiTables[*key = ++lastKey] = ToBytes(BytesAt(table, size));
                                        return EFI_SUCCESS;
                                      },
                                      [](EFI_ACPI_TABLE_PROTOCOL*, size_t key)
                                          EFIAPI { return acpiTables.erase(key) ? EFI_SUCCESS : EFI_NOT_FOUND; }};
  InstallOnNewHandle(acpi);
}

BootGraphicsResourceTable OnlyTable() {
  EXPECT_EQ(acpiTables.size(), 1u);
  const Bytes& bytes = acpiTables.begin()->second;
  EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
  return LoadAt<BootGraphicsResourceTable>(bytes).value();
}

void PressAndPoll(std::initializer_list<KeyEvent> keys) {
  fake::Keyboard().waiting = keys;
  fake::RunFor(600);
}

TEST(PostMessages, AppendMoveTheCursorAndTakeColours) {
  StartPost();
  EXPECT_EQ(engine.PostMessageEx(u"no", PostMessageMode{}), EFI_UNSUPPORTED);
  engine.PostMessageEx(u"abc", PostMessageMode::Append);
  engine.PostMessageEx(u"def", PostMessageMode::Append);
  size_t column = 0, row = 0;
  engine.GetPostCursor(&column, &row);
  EXPECT_EQ(Console().Row(0), u"abcdef");
  EXPECT_EQ(column, 6u);

  EXPECT_EQ(engine.SetPostCursor(100, 0), EFI_UNSUPPORTED);
  engine.SetPostCursor(0, 1);
  engine.SetPostAttribute(7);
  engine.PostMessage((u"\x1B[1;34;47mX\r\nold\rnew\n" + String(83, u'w')).c_str());
  EXPECT_EQ(Console().At(0, 1).attribute, 0x79);
  EXPECT_EQ(Console().Row(2), u"new");
  EXPECT_EQ(Console().Row(4), u"www");

  EnablePostOutput(false);
  EXPECT_EQ(engine.PostMessage(u"hidden"), EFI_UNSUPPORTED);
}

TEST(PostMessages, ScrollBelowAnIntactLogo) {
  AddLogo(kSmallLogo, 200, 100);
  StartPost();
  for (int i = 1; i <= 30; ++i) engine.PostMessage(Format(u"line %d", i).c_str());
  for (size_t row = 0; row < 31; ++row) {
    EXPECT_EQ(Console().Row(row), row >= 6 && row < 24 ? Format(u"line %d", row + 7) : u"") << row;
  }
  EXPECT_EQ(AreaOf(kLogoColor), (PixelRect{112, 89, 200, 100}));
}

TEST(PostMessages, EarlyOnesSurviveANarrowConsoleAndATallLogo) {
  AddLogo(kSmallLogo, 10, 700);
  test::StartDriver();
  Console().SetModes({{80, 50}}, 0);
  engine.PostMessage(u"first");
  engine.PostMessage(u"second");
  EXPECT_FALSE(Console().Shows(u"second"));

  fake::ConnectConsoles();
  EXPECT_EQ(engine.columns, 80u);
  EXPECT_EQ(engine.rows, 31u);
  EXPECT_EQ(Console().Row(23), u"second");
}

TEST(PostLogo, IsScaledHandedToTheSystemAndWithdrawnByTab) {
  Graphics().SetModes({{1920, 1080}}, 0);
  AddLogo(kLargeLogo, 1024, 768);
  InstallAcpi();
  StartPost(QuietBoot::NativeResolution);
  engine.PostMessage(u"behind the logo");
  EXPECT_EQ(engine.GetBootFlowState(), 2u);
  EXPECT_EQ(AreaOf(kLogoColor), (PixelRect{672, 196, 576, 432}));
  EXPECT_FALSE(Console().Shows(u"behind"));

  const BootGraphicsResourceTable table = OnlyTable();
  EXPECT_EQ(std::tuple(+table.status, +table.imageX, +table.imageY), std::tuple(1, 672, 196));
  EXPECT_EQ(LoadAt<uint32_t>(BytesAt(reinterpret_cast<void*>(table.imageAddress), sizeof(BmpHeader)),
                             offsetof(BmpHeader, fileSize)),
            746'550u);

  PressAndPoll({fake::CharacterKey(u'\t')});
  EXPECT_EQ(Console().Row(0), u"behind the logo");
  EXPECT_EQ(AreaOf(kLogoColor), PixelRect{});
  EXPECT_EQ(+OnlyTable().status, 0);
  EXPECT_EQ(engine.SwitchToPostScreen(), EFI_UNSUPPORTED);

  RemoveBgrtTable();
  EXPECT_TRUE(acpiTables.empty());
}

TEST(PostLogo, ARefusedOneIsNamedInTheLogAndTheDefaultOneDrawnInstead) {
  const Bytes progressive = {0xFF, 0xD8, 0xFF, 0xC2, 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0};
  const Bytes gif = ToBytes(ElementBytes(AsciiView("GIF89a\x01\0\x01\0")));
  const Bytes cutBmp = ToBytes(BltBufferToBmp(Plain(40, 30)).Span().first(900));
  const struct {
    const EFI_GUID& file;
    QuietBoot mode;
    Bytes logo;
    std::string line;
  } cases[] = {
      {kSmallLogo, QuietBoot::Off, progressive,
       "63819805-67bb-46ef-aa8d-1524a19a01e4 cannot be drawn (progressive JPEG"},
      {kLargeLogo, QuietBoot::On, gif, "7bb28b99-61bb-11d5-9a5d-0090273fc14d cannot be drawn (neither BMP nor JPEG"},
      {kLargeLogo, QuietBoot::On, cutBmp, "7bb28b99-61bb-11d5-9a5d-0090273fc14d cannot be drawn (a kind of bitmap"},
  };
  for (const auto& [file, mode, logo, line] : cases) {
    SCOPED_TRACE(line);
    test::StartAfresh();
    fake::AddFirmwareSection(file, EFI_SECTION_RAW, logo);
    AddLogo(kDefaultLogoFile, 100, 60);
    StartPost(mode);
    engine.PostMessage(u"alive");
    EXPECT_EQ(AreaOf(kLogoColor).width, 100u);
    EXPECT_THAT(fake::Platform().debugLog, testing::HasSubstr("post: the logo " + line));
    EXPECT_THAT(fake::Platform().debugLog, testing::HasSubstr("); the default logo is drawn instead"));
  }
}

TEST(PostLogo, WithoutTheDefaultOneARefusedLogoDrawsNothingAndPostGoesOn) {
  fake::AddFirmwareSection(kSmallLogo, EFI_SECTION_RAW, Bytes{0xFF, 0xD8, 0xFF, 0xC2, 0, 9});
  StartPost();
  engine.PostMessage(u"alive");
  EXPECT_EQ(Console().Row(0), u"alive");
  EXPECT_EQ(AreaOf(kLogoColor), PixelRect{});
}

// The board hands its boot picture over with its length, and a file cut short is not read past its end.
TEST(PostImages, TheBoardsBootPictureIsReadWithinItsLength) {
  StartPost();
  const Buffer file = BltBufferToBmp(Plain(30, 20));
  // A pool block of its own, so that a read past its end is caught.
  const Buffer cut = Buffer::Copy(file.Span().first(file.size() - 40));
  gBootScreen.drawBoardImage(cut.Span(), 5, 6);
  EXPECT_EQ(AreaOf(kLogoColor), PixelRect{});
  EXPECT_THAT(fake::Platform().debugLog, testing::HasSubstr("post: the board's boot picture cannot be drawn (a kind"));
  gBootScreen.drawBoardImage(file.Span(), 5, 6);
  EXPECT_EQ(AreaOf(kLogoColor), (PixelRect{5, 6, 30, 20}));
}

TEST(PostImages, AreAlignedAndClipped) {
  StartPost();
  using enum ImageAlignment;
  const struct {
    ImagePlacement placement;
    PixelSize size;
    PixelRect expected;
  } cases[] = {
      {{Center}, {300, 100}, {362, 243, 300, 100}},
      {{Center}, {500, 400}, {262, 184, 500, 400}},
      {{TopRight, 10, 5}, {30, 20}, {984, 5, 30, 20}},
      {{BottomCenter, 99, 60}, {30, 20}, {497, 688, 30, 20}},
      {{TopLeft, -10, -15}, {30, 20}, {0, 0, 20, 5}},
      {{Custom, 1020, 760}, {30, 20}, {1020, 760, 4, 8}},
      {{TopLeft, 2000, 0}, {30, 20}, {}},
      {{BottomRight, PTRDIFF_MIN, PTRDIFF_MAX}, {30, 20}, {}},
  };
  for (const auto& [placement, size, expected] : cases) {
    ClearGopScreen();
    BltImageAligned(Plain(size.width, size.height), placement);
    EXPECT_EQ(AreaOf(kLogoColor), expected) << static_cast<int>(placement.alignment) << " at " << placement.x;
  }
}

TEST(PostImages, AnOversizedOneIsSkippedUnlessTheModeMayChange) {
  Graphics().SetModes({{640, 480}, {800, 600}, {900, 500}}, 0);
  StartPost();
  gPostImages.scaleLogos = false;
  const Buffer file = BltBufferToBmp(Plain(800, 500));
  EXPECT_EQ(DrawPostImage(file, {}), EFI_SUCCESS);
  EXPECT_EQ(AreaOf(kLogoColor), PixelRect{});
  DrawPostImage(file, {}, true);
  EXPECT_EQ(Graphics().Width(), 900u) << "the later of two equally near modes";
  EXPECT_EQ(AreaOf(kLogoColor), (PixelRect{0, 0, 800, 500}));
}

TEST(PostProgress, FillsStepByStepOverTheLogo) {
  test::StoreRecord(PasswordVariable{.quietBoot = QuietBoot::On});
  test::StartDriver();
  EXPECT_EQ(engine.StepPostProgressBar(), EFI_UNSUPPORTED);
  EXPECT_EQ(engine.InitPostProgressBar(0, 0, 100, 10, 0), EFI_SUCCESS);
  engine.InitPostProgressBar(100, 500, 103, 10, 4);
  fake::ConnectConsoles();
  engine.StepPostProgressBar();
  EXPECT_EQ(AreaOf(0xC0C0C0), (PixelRect{100, 500, 100, 10}));
  EXPECT_EQ(Graphics().ColorAt(149, 505), 0xC0C0C0u);
  EXPECT_EQ(Graphics().ColorAt(150, 505), 0u);

  EXPECT_EQ(engine.DrawPostString(u"ab", 5, 7, ImageAlignment::TopLeft, {3, 2, 1, 0}, {}), EFI_SUCCESS);
  EXPECT_EQ(AreaOf(0x010203), (PixelRect{5, 7, 16, 19}));
}

TEST(PostHotKeys, OnlyTheFirstUnmodifiedKeyCounts) {
  StartPost();
  PressAndPoll({fake::ScanKey(SCAN_F2, EFI_LEFT_CONTROL_PRESSED), fake::ScanKey(SCAN_DELETE)});
  EXPECT_FALSE(gPostRequests.Any());
  EXPECT_TRUE(fake::Keyboard().waiting.empty());

  for (const KeyEvent& key : {fake::ScanKey(SCAN_DELETE), fake::ScanKey(SCAN_F2), fake::CharacterKey(u'.')}) {
    PressAndPoll({key});
    EXPECT_TRUE(std::exchange(gPostRequests.setupRequested, false));
  }
  for (int round = 0; round < 2; ++round) {
    PressAndPoll({fake::ScanKey(SCAN_F8)});
    EXPECT_EQ(std::exchange(gPostRequests.requestedFlow, {}), BootFlowId::BootMenu);
  }
  EXPECT_EQ(Console().Row(0), u"Entering Boot Menu...");
  EXPECT_EQ(Console().Row(1), u"");
}

TEST(PostStart, HonoursTheSystemsRequestForSetupOnce) {
  WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, kStored, AsBytes(uint64_t{0x41}));
  test::StartDriver();
  EXPECT_EQ(ReadBootFlow(), BootFlowId::BootToSetup);
  EXPECT_EQ(ReadVariableAs<uint64_t>(u"OsIndications", EFI_GLOBAL_VARIABLE), 0x40u);
  EXPECT_EQ(ReadVariableAs<uint64_t>(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE), 1u);
}

TEST(TitleStrings, ShowTheBoardsVersionInEveryLanguage) {
  StartPost();
  EXPECT_EQ(FormatFirmwareVersion(u"%x.%02x.%04x %04x"), u"2.17.1246 2019");
  static FirmwareVersionProtocol version{.GetRecord = [](FirmwareVersionRecord, const char** record) EFIAPI {
    *record = "3.05.0042 2031";
    return EFI_SUCCESS;
  }};
  InstallOnNewHandle(version);
  SetSetupTitleStrings();
  SetVersionBannerString();
  EXPECT_EQ(GetHiiString(Str::VersionLine), u"Version 3.05.0042. Copyright (C) 2031 Orvo");
  EXPECT_EQ(GetHiiString(OwnStrings(), 3, "ko-KR"), u"Orvo 설정 유틸리티 - Copyright (C) 2031 Orvo");
}

TEST(TitleStrings, AreWrittenAgainOnlyWhereALineDoesNotHoldItsTextYet) {
  StartPost();
  const StringToken line = TokenOf(Str::VersionLine);
  const String format = GetHiiString(OwnStrings(), line, "de-DE");
  SetSetupTitleStrings();
  const String german = GetHiiString(OwnStrings(), line, "de-DE");
  ASSERT_NE(german, format);

  test::SetStringCounter counter;
  SetVersionBannerString();
  EXPECT_EQ(counter.TakeWrites(), 0u);
  EXPECT_EQ(GetHiiString(OwnStrings(), line, "de-DE"), german);

  // Someone has put the format back into one language.
  SetStringForLanguage(OwnStrings(), line, "de-DE", format);
  counter.TakeWrites();
  SetVersionBannerString();
  EXPECT_EQ(counter.TakeWrites(), 1u);
  EXPECT_EQ(GetHiiString(OwnStrings(), line, "de-DE"), german);
}

}  // namespace
}  // namespace orvo
