// The typefaces of the graphical setup, each named by the GUID of the firmware file that it came from. A character
// that one of them lacks is taken from the others.
#pragma once

#include <optional>

#include "base/pool.h"
#include "gui/canvas/font.h"
#include "uefi/types.h"

namespace orvo {

inline constexpr EFI_GUID kFirstFontGuid = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr EFI_GUID kSecondFontGuid = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr EFI_GUID kThirdFontGuid = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// Which typeface a text wants; without a key, the first.
using FontKey = std::optional<EFI_GUID>;

// Loads those of the three files that exist, or else the font built into the driver.
void LoadSetupFonts();
// Frees the typefaces with their cached glyphs.
void ReleaseSetupFonts();

// An unknown key gives the first typeface; null when none is loaded.
Typeface* FindTypeface(const FontKey& key);

}  // namespace orvo
