// The readings of the Monitor tab.
#include "base/protocols.h"
#include "engine/forms/form_browser.h"
#include "pages/visit/graphical_setup.h"
#include "tests/forms/sample_driver.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/board_providers.h"

namespace orvo::test {
namespace {

// The readings drift a little from one moment to the next.
constexpr int32_t kDrift = 20;

testing::AssertionResult ShowsCurrentSpeed(StringView prompt, SensorId fan) {
  const String shown = RowValue(prompt);
  const int32_t now = Locate<BoardSensorProtocol>()->ReadFanSpeed(fan);
  const int32_t speed = static_cast<int32_t>(ParseUnsigned(StringView(shown).substr(0, shown.find(u' '))).value_or(0));
  if (shown.ends_with(u" RPM") && speed >= now - kDrift && speed <= now + kDrift) return testing::AssertionSuccess();
  return testing::AssertionFailure() << ToAscii(prompt) << " shows " << ToAscii(shown) << " at " << now << " RPM";
}

// The fans run at full speed until setup has published their curves, and speed up and slow down with the processor.
TEST(MonitorTab, OpensOnTheReadingsOfTheMomentOnEveryVisit) {
  OpenSetup();
  for (int visit = 0; visit < 2; ++visit) {
    OpenTab(u"Monitor");
    EXPECT_TRUE(ShowsCurrentSpeed(u"CPU Fan Speed", SensorId::CpuFan)) << "visit " << visit;
    EXPECT_TRUE(ShowsCurrentSpeed(u"Chassis Fan Speed", SensorId::ChassisFan)) << "visit " << visit;
    OpenTab(u"Boot");
    fake::RunFor(20'000);
  }
}

// The panel beside the forms of the advanced mode.
constexpr int kPanelLeft = 844;
constexpr uint64_t kSomeRounds = 5'000;

std::vector<String> PanelTexts() {
  std::vector<String> texts;
  for (const ScreenText& shown : VisibleTexts()) {
    if (shown.bounds.left >= kPanelLeft) texts.push_back(shown.text);
  }
  return texts;
}

testing::AssertionResult PanelShowsReadings() {
  const std::vector<String> texts = PanelTexts();
  const auto has = [&](StringView part) {
    return std::ranges::any_of(texts, [&](const String& text) { return text.find(part) != String::npos; });
  };
  if (has(u" MHz") && has(u" V") && has(u"\u00B0C") && !has(u"N/A")) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure() << "the panel shows:";
  for (const String& text : texts) failure << " \"" << ToAscii(text) << "\"";
  return failure;
}

// A driver that shows its own forms through the form browser sees the same readings beside them as setup does.
TEST(MonitorPanel, ShowsReadingsInEveryWayIntoSetup) {
  PrepareBoard();
  SampleDriver driver;
  driver.Install();
  EFI_HII_HANDLE handle = driver.HiiHandle();
  const auto sendForm = [&] { gFormBrowser.SendForm(&gFormBrowser, &handle, 1, nullptr, 0, nullptr, nullptr); };
  for (const char* way : {"send form", "setup", "send form again"}) {
    if (way == std::string_view("setup")) {
      OpenSetup();
    } else {
      OpenSetup(sendForm);
    }
    ASSERT_TRUE(Shows(u"Hardware Monitor")) << way;
    EXPECT_TRUE(PanelShowsReadings()) << way << ", at once";
    fake::RunFor(kSomeRounds);
    EXPECT_TRUE(PanelShowsReadings()) << way << ", later";
    Escape();
    Click(u"Ok");
    RunInsideSetup(EndGraphicalSetup);
    ASSERT_EQ(fake::Finish(), fake::Outcome::Returned) << way;
  }
}

}  // namespace
}  // namespace orvo::test
