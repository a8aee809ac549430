// The properties through which page layouts configure widgets. Lengths marked (x) or (y) are scaled to the screen when
// a property list is built; the layout lengths are scaled by the containers.
#pragma once

#include <cstdint>

namespace orvo {

enum class PropertyId : uint16_t {
  None = 0,
  SharedStyle = 1,  // in a sheet only: stands for the properties of a style

  // Every control.
  X = 301,       // (x)
  Y = 302,       // (y)
  Width = 303,   // (x)
  Height = 304,  // (y)
  TextColor = 305,
  Background = 306,
  FontKey = 309,
  FontSize = 310,  // (y)
  ImageFile = 313,
  TextColorFocused = 314,
  TextColorDisabled = 315,
  TextColorHovered = 316,
  TextColorHoveredFocused = 317,
  MarginX = 322,  // (x)
  MarginY = 323,  // (y)
  ImageFileFocused = 324,
  ImageFileHovered = 326,
  ImageFileHoveredFocused = 327,
  Alpha = 329,
  AutoHeight = 330,
  AutoWidth = 331,
  AutoSize = 332,
  Interactive = 335,
  BackgroundFocused = 336,
  BackgroundHovered = 337,
  BackgroundHoveredFocused = 338,
  BackgroundDisabled = 339,
  TracksHighlight = 366,
  ImagePackage = 367,
  ImagePackageFocused = 368,
  ImagePackageHovered = 370,
  ImagePackageHoveredFocused = 371,
  Image = 372,
  ImageFocused = 373,
  ImageHovered = 375,
  ImageHoveredFocused = 376,
  IconPackage = 377,
  IconPackageFocused = 378,
  IconPackageHovered = 379,
  IconPackageHoveredFocused = 380,
  IconPackageDisabled = 381,
  Icon = 382,
  IconFocused = 383,
  IconHovered = 384,
  IconHoveredFocused = 385,
  IconDisabled = 386,
  DrawFill = 393,
  DrawBorder = 394,
  DrawShadow = 395,
  Border = 1000,
  BorderFocused = 1001,
  BorderDisabled = 1002,
  BorderHovered = 1003,
  BorderHoveredFocused = 1004,
  Fill = 1005,
  FillFocused = 1006,
  FillDisabled = 1007,
  FillHovered = 1008,
  FillHoveredFocused = 1009,
  TextColorHighlighted = 1024,

  // Containers.
  Orientation = 340,
  ExtraExtent = 341,
  LayoutMarginX = 342,
  LayoutMarginY = 343,
  LayoutSpacingX = 344,
  LayoutSpacingY = 345,
  ListStart = 346,
  ListSpacing = 347,
  Expandable = 348,
  NavigationMode = 353,
  TimerPeriod = 354,
  ActivateOnMove = 388,
  NoWrap = 400,
  ClipChildren = 405,
  PlacementMode = 407,

  // Controls that show a text.
  HorizontalAlign = 312,
  VerticalAlign = 328,  // a label takes it as its TextMode
  TextX = 333,          // (x)
  RightInset = 334,     // (x)
  TextHostAutoSize = 349,
  IconSize = 350,        // (x)
  TextWidthLimit = 351,  // (x)
  IconPlacement = 352,
  AutoCommit = 355,
  ActivateOnFocus = 392,
  TextBackground = 396,
  TextBackgroundFocused = 397,
  ActWhenNotInteractive = 399,
  ReportHover = 401,
  FixedHeight = 402,  // (x)
  LabelX = 403,       // (x)
  LabelY = 404,       // (x)
  TextAutoHeight = 406,

  // Fan graphs.
  FanRecord = 361,
  GraphWidth = 362,    // (x)
  GraphHeight = 363,   // (x)
  GraphOriginX = 364,  // (x)
  GraphOriginY = 365,  // (x)
  PreviewSettings = 387,
  CurveColor = 389,

  // Option lists and combo boxes.
  ListAutoHeight = 390,
  MayOpenUpwards = 391,
  DismissOnOutsideRelease = 408,
  ButtonHeight = 512,  // (y)
  ButtonWidth = 513,   // (x)
  ListTextColor = 1010,
  ListBackground = 1011,
  ListTextColorFocused = 1012,
  ListBackgroundFocused = 1013,
  ListTextColorHovered = 1014,
  ListBackgroundHovered = 1015,
  RowTextColor = 1016,
  RowBackground = 1017,
  RowTextColorFocused = 1018,
  RowBackgroundFocused = 1019,
  RowTextColorHovered = 1020,
  RowBackgroundHovered = 1021,
  RowTextColorHoveredFocused = 1022,
  RowBackgroundHoveredFocused = 1023,

  // Toggle switches.
  ToggleLabels = 398,
  OnFile = 501,
  OffFile = 502,
  OnFileDisabled = 503,
  OffFileDisabled = 504,
  OnFileHovered = 505,
  OffFileHovered = 506,
  OnFileFocused = 507,
  OffFileFocused = 508,
  OnFileHoveredFocused = 509,
  OffFileHoveredFocused = 510,
  OnPackage = 539,
  OffPackage = 540,
  OnPackageDisabled = 541,
  OffPackageDisabled = 542,
  OnPackageHovered = 543,
  OffPackageHovered = 544,
  OnPackageHoveredFocused = 545,
  OffPackageHoveredFocused = 546,
  OnPackageFocused = 547,
  OffPackageFocused = 548,
  OnImage = 549,
  OffImage = 550,
  OnImageDisabled = 551,
  OffImageDisabled = 552,
  OnImageHoveredFocused = 553,
  OffImageHoveredFocused = 554,
  OnImageHovered = 555,
  OffImageHovered = 556,
  OnImageFocused = 557,
  OffImageFocused = 558,

  // The dial.
  DialFile = 514,
  FirstNeedleFile = 515,
  SecondNeedleFile = 516,
  StartAngle = 517,
  EndAngle = 518,

  // Date and time pickers.
  UpFile = 519,
  UpFileHovered = 521,
  UpFileFocused = 522,
  DownFile = 523,
  DownFileHovered = 525,
  DownFileFocused = 526,
  FieldWidth = 527,   // (x)
  FieldHeight = 528,  // (y)
  SetFile = 529,
  SetFileHovered = 531,
  SetFileFocused = 532,
  CancelFile = 533,
  CancelFileHovered = 535,
  CancelFileFocused = 536,
  UpPackage = 565,
  UpPackageHovered = 567,
  UpPackageFocused = 568,
  DownPackage = 569,
  DownPackageHovered = 571,
  DownPackageFocused = 573,
  SetPackage = 574,
  SetPackageHovered = 576,
  SetPackageFocused = 577,
  CancelPackage = 578,
  CancelPackageHovered = 580,
  CancelPackageFocused = 581,
  UpImage = 582,
  UpImageHovered = 584,
  UpImageFocused = 585,
  DownImage = 586,
  DownImageHovered = 588,
  DownImageFocused = 589,
  SetImage = 590,
  SetImageHovered = 592,
  SetImageFocused = 593,
  CancelImage = 594,
  CancelImageHovered = 596,
  CancelImageFocused = 597,

  // Tree rows and value items.
  ExpandedIcon = 599,
  CollapsedIcon = 600,
  LeafIcon = 601,
  ActionIcon = 602,
  ActionIconHovered = 603,
  ItemIcon = 604,
  ItemIconHovered = 605,
};

}  // namespace orvo
