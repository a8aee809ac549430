/*
 * Publishes the offered languages at each start and falls back to the default when the stored
 * choice is not among them.
 */
#include "board/boot_manager/languages.h"

#include "base/nvram.h"

namespace orvo {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kDefaultLanguage[] = "en-US";

bool IsOffered(ByteSpan stored) {
  const AsciiView code = FieldText(AsAscii(stored).data(), stored.size());
  if (code.size() == stored.size()) return false;  // No terminator.
  // Codes are compared whole, so a stored "en" does not pass for "en-US".
  for (AsciiView rest = kLanguages; !rest.empty();) {
    if (TakeUntil(rest, ';') == code) return true;
  }
  return false;
}

}  // namespace

void PublishLanguages() {
  WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kThisBootAndOs, AsBytes(kLanguages));
  const std::optional<Bytes> stored = ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE);
  // A missing, unterminated or unlisted value is treated alike: the default replaces it.
  if (!stored || !IsOffered(*stored)) {
    WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, kStored, AsBytes(kDefaultLanguage));
  }
}

}  // namespace orvo
