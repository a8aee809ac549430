// Reads and writes strings through the HII String protocol (UEFI 2.10,
// section 34.3).
#include "engine/strings/hii_strings.h"

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/languages.h"

namespace orvo {
namespace {

// The database searches its packages from the start at every call, so the first try has room for most texts.
constexpr size_t kUsualLength = 128;

EFI_STATUS ReadString(EFI_HII_HANDLE handle, StringToken token, const Ascii& language, String& text) {
  size_t size = kUsualLength * sizeof(char16_t);
  const auto read = [&] {
    text.assign(size / sizeof(char16_t) + 1, u'\0');
    return gHii.string->GetString(gHii.string, language.c_str(), handle, token, text.data(), &size, nullptr);
  };
  EFI_STATUS status = read();
  if (status == EFI_BUFFER_TOO_SMALL) status = read();
  text = String(FieldText(text.data(), text.size()));
  return status;
}

EFI_STATUS GetStringInEachLanguage(AsciiView supported, EFI_HII_HANDLE handle, StringToken token, String& text) {
  for (AsciiView language : SplitLanguages(supported)) {
    const EFI_STATUS status = ReadString(handle, token, Ascii(language), text);
    if (status != EFI_INVALID_LANGUAGE) return status;
  }
  return EFI_INVALID_LANGUAGE;
}

// The first entry that begins with the code, or else with the code less its last subtags (RFC 4647, section 3.4).
std::optional<Ascii> LookUpLanguage(AsciiView supported, AsciiView code) {
  while (!code.empty()) {
    for (AsciiView entry : SplitLanguages(supported)) {
      if (entry.starts_with(code)) return Ascii(entry);
    }
    const size_t dash = code.rfind('-');
    code = code.substr(0, dash == AsciiView::npos ? 0 : dash);
  }
  return std::nullopt;
}

// The texts that this driver has put into every language of a token, until the token is written again. The database
// changes a string only when it is written, and nobody but this driver writes to the tokens that it made.
struct WrittenString {
  EFI_HII_HANDLE handle;
  StringToken token;
  String text;
};
std::vector<WrittenString> gWrittenStrings;

WrittenString* FindWrittenString(EFI_HII_HANDLE handle, StringToken token) {
  return FindIf(gWrittenStrings,
                [&](const WrittenString& known) { return known.handle == handle && known.token == token; });
}

void NoteWrittenEverywhere(EFI_HII_HANDLE handle, StringToken token, const String& text) {
  if (token == kNoString || token == kNewString) return;
  if (WrittenString* known = FindWrittenString(handle, token)) {
    known->text = text;
  } else {
    gWrittenStrings.push_back({handle, token, text});
  }
}

StringToken WriteString(EFI_HII_HANDLE handle, StringToken token, const Ascii& language, const String& text) {
  if (const WrittenString* known = FindWrittenString(handle, token)) {
    gWrittenStrings.erase(gWrittenStrings.begin() + (known - gWrittenStrings.data()));
  }
  const EFI_STATUS status =
      token == kNewString
          ? gHii.string->NewString(gHii.string, handle, &token, language.c_str(), nullptr, text.c_str(), nullptr)
          : gHii.string->SetString(gHii.string, handle, token, language.c_str(), text.c_str(), nullptr);
  return EFI_ERROR(status) ? kNoString : token;
}

// Those languages of the language list that the package list has, as the package list names them.
std::vector<Ascii> WritableLanguages(EFI_HII_HANDLE handle) {
  const Ascii supported = GetSupportedLanguages(handle);
  std::vector<Ascii> languages;
  for (const LanguageEntry& entry : LanguageList()) {
    if (auto language = LookUpLanguage(supported, entry.code)) languages.push_back(std::move(*language));
  }
  // A damaged language list may name none of them, and the text would be lost.
  if (languages.empty()) {
    for (const AsciiView language : SplitLanguages(supported)) languages.emplace_back(language);
  }
  return languages;
}

// The first of the languages, `owner` apart, in which the token cannot be set.
std::optional<size_t> SetInOtherLanguages(EFI_HII_HANDLE handle, StringToken token, const std::vector<Ascii>& languages,
                                          size_t owner, const String& text) {
  for (size_t position = 0; position < languages.size(); ++position) {
    if (position != owner && WriteString(handle, token, languages[position], text) == kNoString) return position;
  }
  return std::nullopt;
}

}  // namespace

EFI_HII_HANDLE ResolveHiiHandle(EFI_HII_HANDLE handle) { return handle == OwnStrings() ? gEngine.hiiHandle : handle; }

std::optional<String> GetHiiStringForLanguage(EFI_HII_HANDLE handle, StringToken token, AsciiView language) {
  handle = ResolveHiiHandle(handle);
  const Ascii supported = GetSupportedLanguages(handle);
  const auto best = MatchBestLanguage(supported, {language, GetPlatformLanguage(), kFallbackLanguage, supported});
  if (!best) return std::nullopt;

  String text;
  EFI_STATUS status = ReadString(handle, token, *best, text);
  if (status == EFI_INVALID_LANGUAGE) status = GetStringInEachLanguage(supported, handle, token, text);
  if (EFI_ERROR(status)) return std::nullopt;
  return text;
}

std::optional<String> GetHiiStringPlatformLang(EFI_HII_HANDLE handle, StringToken token) {
  const Ascii language = GetPlatformLanguage(true);
  return FindHiiString(handle, token, language);
}

std::optional<String> FindHiiString(EFI_HII_HANDLE handle, StringToken token, AsciiView language) {
  if (auto text = GetHiiStringForLanguage(handle, token, language.empty() ? CurrentLanguageCode() : language)) {
    return text;
  }
  String text;
  if (EFI_ERROR(ReadString(ResolveHiiHandle(handle), token, kFallbackLanguage, text))) return std::nullopt;
  return text;
}

String GetHiiString(EFI_HII_HANDLE handle, StringToken token, AsciiView language) {
  return FindHiiString(handle, token, language).value_or(String());
}

String GetHiiString(Str id) { return GetHiiString(OwnStrings(), TokenOf(id)); }

StringToken SetStringForLanguage(EFI_HII_HANDLE handle, StringToken token, AsciiView language, const String& text) {
  const auto match = LookUpLanguage(GetSupportedLanguages(handle), language);
  return match ? WriteString(ResolveHiiHandle(handle), token, *match, text) : kNoString;
}

// A database may number each language's strings on their own, and then refuses a token beyond a language's last. The
// token has to come from the language that has the most, so start over in each language that refuses.
StringToken NewStringAllLanguages(EFI_HII_HANDLE handle, const String& text) {
  handle = ResolveHiiHandle(handle);
  const std::vector<Ascii> languages = WritableLanguages(handle);
  StringToken token = kNoString;
  std::optional<size_t> owner = 0;
  for (size_t tries = 0; owner && tries < languages.size(); ++tries) {
    const StringToken created = WriteString(handle, kNewString, languages[*owner], text);
    if (created == kNoString) break;
    token = created;
    owner = SetInOtherLanguages(handle, token, languages, *owner, text);
  }
  if (!owner) NoteWrittenEverywhere(handle, token, text);
  return token;
}

namespace {

struct SharedString {
  EFI_HII_HANDLE handle;
  String text;
  StringToken token;
};
std::vector<SharedString> gSharedStrings;

}  // namespace

StringToken SharedStringAllLanguages(EFI_HII_HANDLE handle, const String& text) {
  SharedString* shared =
      FindIf(gSharedStrings, [&](const SharedString& other) { return other.handle == handle && other.text == text; });
  if (!shared) shared = &gSharedStrings.emplace_back(SharedString{handle, text, kNoString});
  // The driver may have replaced its strings since.
  if (shared->token == kNoString || FindHiiString(handle, shared->token) != text) {
    shared->token = NewStringAllLanguages(handle, text);
  }
  return shared->token;
}

StringToken SetStringAllLanguages(EFI_HII_HANDLE handle, StringToken token, const String& text) {
  handle = ResolveHiiHandle(handle);
  bool everywhere = true;
  for (const Ascii& language : WritableLanguages(handle)) {
    const StringToken written = WriteString(handle, token, language, text);
    everywhere = everywhere && written != kNoString && (token == kNewString || written == token);
    if (written != kNoString) token = written;
  }
  if (everywhere) NoteWrittenEverywhere(handle, token, text);
  return token;
}

StringToken SetStringEachLanguage(EFI_HII_HANDLE handle, StringToken token, const String& text,
                                  std::span<const Ascii> codes, std::span<const String> texts) {
  handle = ResolveHiiHandle(handle);
  const Ascii supported = GetSupportedLanguages(handle);
  bool named = false;
  for (size_t i = 0; i < codes.size() && i < texts.size(); ++i) {
    const std::optional<Ascii> language = LookUpLanguage(supported, codes[i]);
    if (!language) continue;
    named = true;
    StringToken written = WriteString(handle, token, *language, texts[i]);
    if (written == kNoString && texts[i] != text) written = WriteString(handle, token, *language, text);
    if (written != kNoString) token = written;
  }
  return named ? token : SetStringAllLanguages(handle, token, text);
}

StringToken KeepStringAllLanguages(EFI_HII_HANDLE handle, StringToken token, const String& text) {
  const WrittenString* known = FindWrittenString(ResolveHiiHandle(handle), token);
  if (token != kNewString && known && known->text == text) return token;
  return SetStringAllLanguages(handle, token, text);
}

void ClearStringAllLanguages(EFI_HII_HANDLE handle, StringToken token) { SetStringAllLanguages(handle, token, {}); }

void ResetHiiStringsState() {
  gSharedStrings = {};
  gWrittenStrings = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetHiiStringsState,
                             [] { return AreDefault(gSharedStrings, gWrittenStrings); }};

}  // namespace orvo
