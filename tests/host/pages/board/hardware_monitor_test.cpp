// The readings of the Monitor tab.
#include "base/protocols.h"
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

}  // namespace
}  // namespace orvo::test
