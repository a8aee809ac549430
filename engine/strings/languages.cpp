// The language list, the current language and language matching.
#include "engine/strings/languages.h"

#include <algorithm>
#include <utility>

#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"

namespace orvo {
namespace {

// Every string package names its language in its first string.
constexpr StringToken kLanguageNameToken = 1;
constexpr size_t kUsualLanguagesSize = 128;

struct Languages {
  std::vector<LanguageEntry> list;
  Ascii current;
  Ascii platform;
  bool operator==(const Languages&) const = default;
};

Languages gLanguages;

Ascii ReadLanguageVariable(const char16_t* name) {
  const Bytes value = ReadVariable(name, EFI_GLOBAL_VARIABLE).value_or(Bytes());
  AsciiView text = AsAscii(value);
  return Ascii(TakeUntil(text, '\0'));
}

// Walks the ';'-separated list in place: every string that setup reads matches its language.
std::optional<AsciiView> MatchLanguage(AsciiView supported, AsciiView candidate) {
  if (candidate.empty()) return std::nullopt;
  const size_t dash = candidate.find('-');
  const AsciiView primary = dash == AsciiView::npos ? AsciiView() : candidate.substr(0, dash);

  std::optional<AsciiView> related;
  while (!supported.empty()) {
    const AsciiView entry = TakeUntil(supported, ';');
    if (entry.empty()) continue;
    if (entry.starts_with(candidate)) return entry;
    if (!primary.empty() && entry.starts_with(primary)) related = entry;
  }
  return related;
}

}  // namespace

void BuildLanguageList() {
  Ascii codes = ReadLanguageVariable(u"PlatformLangCodes");
  if (SplitLanguages(codes).empty()) codes = GetPlatformLanguage(true);

  std::vector<LanguageEntry> earlier = std::exchange(gLanguages.list, {});
  for (AsciiView code : SplitLanguages(codes)) {
    gLanguages.list.push_back({Ascii(code), ToUtf16(code), GetHiiString(OwnStrings(), kLanguageNameToken, code)});
  }
  // The same languages with the same names: the tokens made for them still hold the names in every language.
  const bool unchanged = std::ranges::equal(earlier, gLanguages.list, [](const auto& before, const auto& now) {
    return before.code == now.code && before.name == now.name;
  });
  for (size_t i = 0; i < gLanguages.list.size(); ++i) {
    LanguageEntry& language = gLanguages.list[i];
    const bool kept = unchanged && earlier[i].token != kNoString;
    language.token = kept ? KeepStringAllLanguages(OwnStrings(), earlier[i].token, language.name)
                          : NewStringAllLanguages(OwnStrings(), language.name);
  }
}

std::vector<LanguageEntry>& LanguageList() {
  if (gLanguages.list.empty()) BuildLanguageList();
  return gLanguages.list;
}

const Ascii& CurrentLanguageCode() {
  if (gLanguages.current.empty()) gLanguages.current = ReadLanguageVariable(u"PlatformLang");
  return gLanguages.current;
}

void SetCurrentLanguageCode(AsciiView code) { gLanguages.current = TakeUntil(code, '\0'); }

const Ascii& GetPlatformLanguage(bool refresh) {
  if (refresh || gLanguages.platform.empty()) gLanguages.platform = ReadLanguageVariable(u"PlatformLang");
  if (SplitLanguages(gLanguages.platform).empty()) gLanguages.platform = kFallbackLanguage;
  return gLanguages.platform;
}

// Every string read asks for the list, so the first try has room for a usual one: nine languages take 50 bytes.
Ascii GetSupportedLanguages(EFI_HII_HANDLE handle) {
  handle = ResolveHiiHandle(handle);
  Ascii list(kUsualLanguagesSize, '\0');
  size_t size = list.size();
  EFI_STATUS status = gHii.string->GetLanguages(gHii.string, handle, list.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL) {
    list.assign(size, '\0');
    status = gHii.string->GetLanguages(gHii.string, handle, list.data(), &size);
  }
  if (EFI_ERROR(status)) return {};
  return Ascii(FieldText(list.data(), std::min(size, list.size())));
}

std::vector<AsciiView> SplitLanguages(AsciiView list) {
  std::vector<AsciiView> codes;
  while (!list.empty()) {
    if (const AsciiView code = TakeUntil(list, ';'); !code.empty()) codes.push_back(code);
  }
  return codes;
}

std::optional<Ascii> MatchBestLanguage(AsciiView supported, std::initializer_list<AsciiView> candidates) {
  for (AsciiView candidate : candidates) {
    if (const auto match = MatchLanguage(supported, TakeUntil(candidate, ';'))) return Ascii(*match);
  }
  return std::nullopt;
}

void ResetLanguagesState() { gLanguages = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetLanguagesState,
                             [] { return AreDefault(gLanguages); }};

}  // namespace orvo
