// Turns HII string tokens into text in the current language, and puts composed texts into tokens.
#pragma once

#include <optional>
#include <span>

#include "base/strings.h"
#include "generated/string_ids.h"
#include "uefi/types.h"

namespace orvo {

using StringToken = uint16_t;
inline constexpr StringToken kNoString = 0xFFFF;
inline constexpr StringToken kNewString = 0;  // Asks a writer for a new token.

constexpr StringToken TokenOf(Str id) { return static_cast<StringToken>(id); }

// Stands for the driver's own strings (gEngine.hiiHandle) wherever a handle is taken.
inline EFI_HII_HANDLE OwnStrings() { return reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0}); }
EFI_HII_HANDLE ResolveHiiHandle(EFI_HII_HANDLE handle);

// The text in `language` (by default the current one), or else in English. Absent when neither has the token.
std::optional<String> FindHiiString(EFI_HII_HANDLE handle, StringToken token, AsciiView language = {});

// The same with an empty text for a missing one.
String GetHiiString(EFI_HII_HANDLE handle, StringToken token, AsciiView language = {});
String GetHiiString(Str id);

// The text in the package list's best match for `language`, without the fall-back to English for a missing token.
std::optional<String> GetHiiStringForLanguage(EFI_HII_HANDLE handle, StringToken token, AsciiView language);
// The same for PlatformLang as it is now.
std::optional<String> GetHiiStringPlatformLang(EFI_HII_HANDLE handle, StringToken token);

// Returns the token written, which is a new one for kNewString, or kNoString.
StringToken SetStringForLanguage(EFI_HII_HANDLE handle, StringToken token, AsciiView language, const String& text);

// These write every language of the language list. Tokens are never freed, so reuse one for a text that changes.
StringToken NewStringAllLanguages(EFI_HII_HANDLE handle, const String& text);
StringToken SetStringAllLanguages(EFI_HII_HANDLE handle, StringToken token, const String& text);
void ClearStringAllLanguages(EFI_HII_HANDLE handle, StringToken token);
// Each language's own text, `texts[i]` into the language that `codes[i]` names, in one write each. `text` where that
// fails, and as SetStringAllLanguages writes it when the package has none of the languages.
StringToken SetStringEachLanguage(EFI_HII_HANDLE handle, StringToken token, const String& text,
                                  std::span<const Ascii> codes, std::span<const String> texts);
// SetStringAllLanguages, unless this driver has put that very text into every language of the token and not written
// to the token since. Only for tokens that no other driver writes, such as those of the engine's own package.
StringToken KeepStringAllLanguages(EFI_HII_HANDLE handle, StringToken token, const String& text);
// For a text that is needed again and again: the same text gets the same token, which nobody may change.
StringToken SharedStringAllLanguages(EFI_HII_HANDLE handle, const String& text);

// Forgets the strings shared between questions, as at power-on.
void ResetHiiStringsState();

}  // namespace orvo
