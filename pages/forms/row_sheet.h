// The looks of a form's page and of its rows.
#pragma once

#include "gui/control/properties.h"

namespace orvo {

enum class RowLook : uint32_t {
  BackButton = 30746,
  FormPage = 30748,
  FormBody = 30750,
  Indicator = 30783,
  WideIndicator = 30787,
  VoltageIndicator = 30788,
  Separator = 30789,
  SubmenuArrow = 30790,
  BackArrow = 30791,

  Row = 0x10000,
  Prompt = 0x10001,
  Link = 0x10002,
  Toggle = 0x10004,
  Subtitle = 0x10005,
  TextPrompt = 0x10006,
  TextValue = 0x10007,
  ComboBox = 0x1000A,
  Date = 0x1000F,
  Time = 0x10010,
  BackRow = 0x10011,
  NumberBox = 0x10012,
  TableHeading = 0x1001D,
  TablePrompt = 0x1001E,
  TableValue = 0x1001F,
  TextRow = 0x10020,
  DateTimeRow = 0x10021,
  SubmenuRow = 0x10022,
  GapRow,
  TextBox,
  ActionRow,
  ActionButton,
};

PropertySheet FormRowSheet();

// A row with more indicators than this gets a single wide one.
inline constexpr uint8_t kMostNarrowIndicators = 4;

// How wide a prompt is with indicators 0 to `lastIndicator` beside it.
int PromptWidthByIndicators(uint8_t lastIndicator);

}  // namespace orvo
