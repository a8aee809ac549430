// Writes a token in every language of the driver's package list.
#include "pages/model/run_time_texts.h"

#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"

namespace orvo {

EFI_STATUS HiiSetString(Str token, StringView text) {
  constexpr size_t kMaxLength = 1023;
  const String kept(text.substr(0, kMaxLength));
  const Ascii languages = GetSupportedLanguages(gEngine.hiiHandle);
  if (languages.empty()) return EFI_NOT_FOUND;

  for (const AsciiView language : SplitLanguages(languages)) {
    if (SetStringForLanguage(gEngine.hiiHandle, TokenOf(token), language, kept) == kNoString) return EFI_NOT_FOUND;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
