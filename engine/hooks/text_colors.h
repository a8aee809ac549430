// Text attributes, and the colour settings that the handlers of kHookGetColors fill in for the text controls and
// pop-ups. Board code sees them through the hook, so they belong to the engine; the text screen draws with them.
#pragma once

#include <cstdint>

namespace orvo {

// As in Simple Text Output (UEFI 2.10, 12.4): the foreground in bits 0 to 3, the background in bits 4 to 6.
using TextAttribute = uint8_t;

namespace attribute {

inline constexpr TextAttribute kBlue = 0x01;
inline constexpr TextAttribute kCyan = 0x03;
inline constexpr TextAttribute kLightGray = 0x07;
inline constexpr TextAttribute kDarkGray = 0x08;
inline constexpr TextAttribute kWhite = 0x0F;
inline constexpr TextAttribute kBright = 0x08;

inline constexpr TextAttribute kOnBlue = 0x10;
inline constexpr TextAttribute kOnGreen = 0x20;
inline constexpr TextAttribute kOnRed = 0x40;
inline constexpr TextAttribute kOnLightGray = 0x70;

inline constexpr TextAttribute kForegroundMask = 0x0F;
inline constexpr TextAttribute kBackgroundMask = 0xF0;

inline constexpr TextAttribute kKeep = 0;  // Text drawn with this leaves the cells' attributes as they are.
inline constexpr TextAttribute kCleared = kLightGray;
inline constexpr TextAttribute kHighlight = kWhite;  // On black: the selected button, entry or field of a pop-up.

}  // namespace attribute

struct TextColorSettings {
  TextAttribute background = attribute::kOnLightGray;
  TextAttribute foreground = attribute::kDarkGray;
  TextAttribute currentTabBackground = attribute::kOnLightGray;
  TextAttribute currentTabForeground = attribute::kBlue;
  TextAttribute focusedBackground = attribute::kOnLightGray;
  TextAttribute focusedForeground = attribute::kWhite;
  TextAttribute questionBackground = attribute::kOnLightGray;
  TextAttribute questionForeground = attribute::kBlue;
  TextAttribute labelBackground = attribute::kOnLightGray;
  TextAttribute focusedValueForeground = attribute::kWhite;
  TextAttribute valueForeground = attribute::kBlue;
  TextAttribute editBackground = attribute::kOnBlue;
  TextAttribute editForeground = attribute::kWhite;
  TextAttribute popupForeground = attribute::kWhite;
  TextAttribute popupBackground = attribute::kOnBlue;
};

}  // namespace orvo
