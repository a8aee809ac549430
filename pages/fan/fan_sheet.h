// The items of the fan tuning page, and where they are.
#pragma once

#include "gui/control/properties.h"

namespace orvo {

enum class FanItem : uint32_t {
  Root = 1,
  Shade,
  Panel,
  Grid,
  LockedGrid,
  Title,
  Description,
  LeftPanel,
  OptimizeAll,
  Divider,
  FanList,
  FanButton,
  VerticalLine,
  SwitchFrame,
  DriveSwitch,
  ChartHost,
  Chart,
  CurvePoint,
  ControlArea,
  ProfileBar,
  Track,
  Standard,
  Silent,
  Turbo,
  FullSpeed,
  Manual,
  FanOffBox,
  FanOffLabel,
  ButtonBar,
  Undo,
  Apply,
  Exit,
};

PropertySheet FanPageSheet();

}  // namespace orvo
