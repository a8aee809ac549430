// The languages that setup offers, and the choice among those of a package list (RFC 4646 codes).
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

inline constexpr char kFallbackLanguage[] = "en-US";

struct LanguageEntry {
  Ascii code;
  String wideCode;
  String name;         // In the language itself.
  uint16_t token = 0;  // A string of the engine's that holds the name in every language.
  bool operator==(const LanguageEntry&) const = default;
};

// Rebuilds the list from PlatformLangCodes.
void BuildLanguageList();
std::vector<LanguageEntry>& LanguageList();

// The language in which texts are shown: PlatformLang, until setup chooses another. Empty when there is neither.
const Ascii& CurrentLanguageCode();
void SetCurrentLanguageCode(AsciiView code);

// PlatformLang as first read, or as it is now with `refresh`; English when it does not exist.
const Ascii& GetPlatformLanguage(bool refresh = false);

// The languages of a package list, separated by ';'. Empty when it has none.
Ascii GetSupportedLanguages(EFI_HII_HANDLE handle);
std::vector<AsciiView> SplitLanguages(AsciiView list);

// The entry of `supported` that fits the first candidate that any entry fits: one that begins with the candidate, or
// else the last one with the same primary language.
std::optional<Ascii> MatchBestLanguage(AsciiView supported, std::initializer_list<AsciiView> candidates);

// Forgets the language list, as at power-on.
void ResetLanguagesState();

}  // namespace orvo
