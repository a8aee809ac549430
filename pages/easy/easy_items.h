// The items of the easy-mode page, for the files that make up its panels.
#pragma once

#include "pages/model/navigation.h"

namespace orvo {

enum class EasyItem : uint32_t {
  Root = 1,
  Header,
  Footer,
  TopTraces,
  BottomTraces,
  Logo,
  Title,
  Mode,
  Version,
  TopBar,
  Clock,
  TopBarDivider,
  LanguageButton,

  CardTitle,
  InformationCard,
  ModelLine,
  ProcessorLine,
  SpeedCaption,
  Speed,
  MemoryCaption,
  Memory,
  TemperatureCard,
  TemperatureGrid,
  TemperatureGraph,
  CpuTemperature,
  VoltageCard,
  VoltageCaption,
  CoreVoltage,
  BoardTemperatureCaption,
  BoardTemperature,

  DramCard,
  DramList,
  StorageCard,
  StorageList,
  DramLine,
  StorageLine,
  MemoryProfileCard,
  MemoryProfileChoice,
  MemoryProfileName,

  FanCard,
  FanDrawing,
  FanList,
  FanRow,
  FanSpinner,
  FanName,
  FanSpeed,
  FanPreviewCard,
  FanPreviewGrid,
  FanPreview,
  FanControlButton,

  TuningCard,
  TuningHint,
  TuningGauge,
  TuningLevels,
  QuietCaption,
  PerformanceCaption,
  EnergySavingCaption,
  ProfileField,
  ProfileButton,
  PreviousProfile,
  NextProfile,

  BootCard,
  BootTitle,
  BootHint,
  SwitchAll,
  BootStrip,
  FloppyTile,
  DiskTile,
  OpticalTile,
  UsbTile,
  BootMenuButton,

  BottomBar,
  DefaultButton,
  SaveButton,
  AdvancedModeButton,
  FaqButton,
};

// Where the two cards of the right column are. "Switch all" gives the boot card the room of both.
inline constexpr int kTuningCardY = 84;
inline constexpr int kBootCardY = 310;
inline constexpr int kBootCardHeight = 318;
inline constexpr int kBootStripHeight = 245;

PropertySheet EasyPageSheet();

// The page must have been built.
inline LayoutNode& EasyNode(EasyItem item) { return GetLayoutNode(*FindPage(PageId::Easy), item); }

}  // namespace orvo
