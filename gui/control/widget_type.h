// The vocabulary of page layouts: the widget factory makes one class for each of these.
#pragma once

#include <cstdint>

namespace orvo {

enum class WidgetType : uint32_t {
  None = 0,
  TextLabel = 1001,
  PushButton = 1002,
  ToggleSwitch = 1003,
  OptionList = 1004,
  ImageView = 1005,
  EditBox = 1006,
  BareNode = 1007,
  ComboBox = 1008,
  Slider = 1009,
  DatePicker = 1010,
  TimePicker = 1011,
  ProgressBar = 1012,
  SelectableListItem = 1013,
  ClockDisplay = 1015,
  FanCurvePreview = 1016,
  LabeledIcon = 1017,
  Separator = 1018,
  BusySpinner = 1019,
  ImageButton = 1020,
  CheckBox = 1021,
  ValueItem = 1022,
  Page = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  FreeLayout = 2004,
  SlidingPanel = 2005,
  Flow = 2006,
  LinearScroll = 2007,
  TreeNode = 2008,
  FanCurveChart = 2009,
  SlidingPage = 2010,
  SetupPage = 2011,
};

}  // namespace orvo
