// The cards of the file browser's page: an icon, a heading beside it, and details below the heading.
#pragma once

#include "gui/theme/styles.h"

namespace orvo::browser_style {

inline constexpr int kCardX = 42;
inline constexpr int kCardWidth = 940;
inline constexpr int kIconX = 18;  // Within a card.
inline constexpr int kTextX = 58;
inline constexpr int kLeft = kCardX + kTextX;  // The same on the screen.

inline constexpr Property kCard[] = {Width(kCardWidth), Background(palette::kSurface)};
inline constexpr Property kIcon[] = {At(kIconX, 8), Size(24, 24), Image(ImageId::ToolChip)};
inline constexpr Property kHeading[] = {At(kTextX, 8), Size(600, 24), Font(16), TextColor(palette::kText)};
inline constexpr Property kDetail[] = {Height(22), Font(14), TextColor(palette::kTextSecondary)};

}  // namespace orvo::browser_style
