// The real driver from power-on into its boot flow, with a stand-in for the graphical setup that only counts its
// visits.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_options.h"
#include "engine/engine.h"
#include "engine/forms/setup_entry.h"
#include "engine/front_end.h"
#include "engine/passwords/passwords.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"

namespace orvo::test {

using testing::ElementsAre;
using testing::IsEmpty;

class BootTest : public testing::Test {
 protected:
  BootTest() {
    visits = 0;
    result = EFI_SUCCESS;
    inSetup = [] { gBS->Stall(1'000'000); };
    StoreRecord(PasswordVariable{});
  }

  static void SetTimeout(uint16_t seconds) {
    WriteVariable(u"Timeout", EFI_GLOBAL_VARIABLE, kStored, AsBytes(seconds));
  }

  static void AddOptions(const OptionOrder& order) {
    for (const uint16_t number : order) AddBootOption(number);
    WriteOrder(kBootOrderName, order);
  }

  // `keys` are waiting when the consoles appear. Nothing happens until the test lets time pass.
  void PowerOn(std::vector<KeyEvent> keys = {}) {
    StartDriver();
    FrontEnd counting = gFrontEnd;
    counting.graphical = {.runGraphicalSetup = VisitSetup, .selectGopMode1024 = [] {}};
    frontEnd_.emplace(counting);
    fake::Start([keys] {
      fake::Keyboard().waiting.assign(keys.begin(), keys.end());
      fake::ConnectConsoles();
      result = gEngine.protocol.RunBootFlow();
    });
  }

  static EFI_STATUS VisitSetup() {
    PrepareToEnterSetup();
    ++visits;
    inSetup();
    return EFI_SUCCESS;
  }

  static bool RunUntilStarted(size_t images) {
    return fake::RunUntil([images] { return Images().numbers.size() >= images; });
  }
  static bool RunUntilSetup() {
    return fake::RunUntil([] { return visits > 0; });
  }

  static bool Reported(uint32_t type, uint32_t value) {
    const auto& codes = fake::Platform().statusCodes;
    return std::count(codes.begin(), codes.end(), fake::StatusCode{type, value});
  }
  static bool ReportedError(uint32_t value) { return Reported(0x80000002, value); }

  // Set afresh for every test.
  static inline int visits;
  static inline EFI_STATUS result;
  static inline std::function<void()> inSetup;

 private:
  std::optional<FrontEndTakeover> frontEnd_;
};

}  // namespace orvo::test
