// What the user, or another driver, has asked for during POST. The hot-key handler sets it; the boot flow acts on it.
#pragma once

#include <cstdint>
#include <optional>

#include "base/state_reset.h"

namespace orvo {

// The rows of the boot-flow table, as stored in the BootFlow variable.
enum class BootFlowId : uint32_t {
  Normal = 0,
  SetupOnly = 1,
  FirstBoot = 2,
  BootToSetup = 4,
  RetryWithoutSetup = 5,
  BootMenu = 6,
  SingleBoot = 7,
  DriverHealth = 9,
  HotKeyBoot = 0xA,
  BoardImage = 0xB,
  KeyCallback = 0x1005,
  EnterJxUpdate = 0xA001,
  BoardSetup = 0xA002,
};

struct PostRequests {
  bool setupRequested = false;
  BootFlowId requestedFlow = BootFlowId::Normal;  // Normal means that none is requested.
  std::optional<uint16_t> hotKeyBootOption;

  bool Any() const { return setupRequested || requestedFlow != BootFlowId::Normal; }
  bool operator==(const PostRequests&) const = default;
};

inline PostRequests gPostRequests;

// Forgets the requests, as at power-on.
inline void ResetPostRequests() { gPostRequests = {}; }
inline const StateReset kPostRequestsReset{StateLayer::Engine, StateLife::Boot, ResetPostRequests,
                                           [] { return AreDefault(gPostRequests); }};

}  // namespace orvo
