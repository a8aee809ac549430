// The boot-flow table: what each value of the BootFlow variable changes about the boot flow.
#pragma once

#include "engine/input/post_requests.h"
#include "uefi/status.h"

namespace orvo {

struct FlowPage {
  uint16_t formSetClass = 0;  // 0: the row names no page.
  uint16_t subclass = 0;
  uint16_t formId = 0;
};

struct BootFlowRow {
  BootFlowId flow;
  FlowPage page;  // Setup is entered here.
  uint16_t messageToken = 0;
  uint16_t messageSeconds = 0;  // 0: the message stays.
  bool mayBoot = true;
  bool retryWithoutOptions = false;  // When nothing starts, wait for a key and try again instead of entering setup.
  bool fallbackBoot = false;         // When nothing starts, try the removable-media loader and the built-in shell.
  bool skipWait = false;
  void (*handler)() = nullptr;
};

// The row of the current flow, which TPMBootFlow overrides. An unknown flow has a row that changes nothing.
BootFlowRow CurrentFlowRow();

void RunBootFlowRow(const BootFlowRow& row);

// Does what the current flow asks for when no boot option has started. True when the options are to be tried again.
bool RunNoBootOptionRow();

// Forgets the start page that a flow asked for, as at power-on.
void ResetFlowTableState();

}  // namespace orvo
