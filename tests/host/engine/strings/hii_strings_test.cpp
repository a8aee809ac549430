// Reading and writing HII strings in several languages.
#include "engine/strings/hii_strings.h"

#include <gtest/gtest.h>

#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/strings/languages.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/string_writes.h"
#include "uefi/hii_string.h"

namespace orvo::test {
namespace {

// English and German, which lacks the last string. It has no French, the second of the engine's languages.
EFI_HII_HANDLE AddDriverStrings() {
  const Bytes english = fake::MakeStringPackage("en-US", {u"English", u"Fan", String(300, u'x')});
  const Bytes german = fake::MakeStringPackage("de-DE", {u"Deutsch", u"Lüfter"});
  return fake::AddPackageList(fake::MakePackageList(kDriverFile, ByteWriter().Append(english).Append(german).View()));
}

TEST(Languages, MatchByPrefixAndThenByPrimaryLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"de", "de-DE"}, {"en-GB", "en-US"}, {"zh-chs", "zh-cht"}, {"chs", "chs"}, {"pt-BR", "ko-KR"}, {"", "ko-KR"},
  };
  for (const auto& [wanted, chosen] : cases)
    EXPECT_EQ(MatchBestLanguage(kAllLanguages, {wanted, "ko-KR;en-US"}), chosen);
  EXPECT_EQ(MatchBestLanguage(kAllLanguages, {"pt"}), std::nullopt);
}

TEST(Languages, TheListHasEachLanguagesOwnName) {
  StartDriver();
  ASSERT_EQ(LanguageList().size(), 9u);
  EXPECT_EQ(LanguageList()[5].name, u"Deutsch");
  EXPECT_EQ(GetHiiString(OwnStrings(), LanguageList()[5].token, "ja-JP"), u"Deutsch");

  DeleteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE);
  DeleteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE);
  BuildLanguageList();
  ASSERT_EQ(LanguageList().size(), 1u);
  EXPECT_EQ(LanguageList()[0].code, "en-US");
}

// Each entry's token holds its name in every language of the list.
void ExpectNamesInEveryLanguage() {
  for (const LanguageEntry& entry : LanguageList()) {
    for (const LanguageEntry& language : LanguageList())
      EXPECT_EQ(GetHiiStringForLanguage(OwnStrings(), entry.token, language.code), entry.name) << language.code;
  }
}

TEST(Languages, ARebuiltListKeepsItsTokensWhileTheLanguagesAndTheirNamesStay) {
  StartDriver();
  const std::vector<LanguageEntry> first = LanguageList();
  SetStringCounter counter;
  BuildLanguageList();
  EXPECT_EQ(LanguageList(), first);
  EXPECT_EQ(counter.TakeWrites(), 0u);

  // A token written since gets its name back.
  SetStringForLanguage(OwnStrings(), first[5].token, "ja-JP", u"x");
  BuildLanguageList();
  EXPECT_EQ(LanguageList(), first);
  ExpectNamesInEveryLanguage();

  // Another name: a new list, as a list built afresh would be.
  SetStringForLanguage(OwnStrings(), 1, "de-DE", u"Deutsch (DE)");
  BuildLanguageList();
  EXPECT_EQ(LanguageList()[5].name, u"Deutsch (DE)");
  EXPECT_NE(LanguageList()[5].token, first[5].token);
  ExpectNamesInEveryLanguage();

  // Other languages.
  const std::vector<LanguageEntry> second = LanguageList();
  WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kThisBootAndOs, AsBytes("ru-RU;en-US"));
  BuildLanguageList();
  ASSERT_EQ(LanguageList().size(), 2u);
  EXPECT_EQ(LanguageList()[0].name, u"Русский");
  EXPECT_NE(LanguageList()[0].token, second[7].token);
  ExpectNamesInEveryLanguage();
}

TEST(Languages, AListLongerThanUsualIsReadWhole) {
  StartDriver();
  ByteWriter packages;
  Ascii expected;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const Ascii code = Ascii("x") + letter + "-ZZ";
    packages.Append(fake::MakeStringPackage(code, {u"Name"}));
    expected += (expected.empty() ? "" : ";") + code;
  }
  ASSERT_GT(expected.size(), 128u);
  const EFI_HII_HANDLE strings = fake::AddPackageList(fake::MakePackageList(kDriverFile, packages.View()));
  EXPECT_EQ(GetSupportedLanguages(strings), expected);
  EXPECT_EQ(GetSupportedLanguages(AddDriverStrings()), "en-US;de-DE");
}

TEST(HiiStrings, FollowTheCurrentLanguageAndFallBackToEnglish) {
  SetPlatformLanguage("de-DE");
  StartDriver();
  const EFI_HII_HANDLE strings = AddDriverStrings();
  EXPECT_EQ(GetHiiString(Str::SaveAndExitSetup), u"Speichern und beenden");
  EXPECT_EQ(GetHiiString(strings, 2), u"Lüfter");
  EXPECT_EQ(GetHiiString(strings, 3), String(300, u'x'));
  EXPECT_EQ(FindHiiString(strings, 4), std::nullopt);

  SetCurrentLanguageCode("en-US");
  EXPECT_EQ(GetHiiString(strings, 2), u"Fan");
  EXPECT_EQ(GetHiiStringPlatformLang(strings, 2), u"Lüfter");
}

TEST(HiiStrings, AreWrittenInEveryLanguageThatThePackageHas) {
  StartDriver();
  const EFI_HII_HANDLE strings = AddDriverStrings();
  const StringToken token = NewStringAllLanguages(strings, u"new");
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "de-DE"), u"new");
  EXPECT_EQ(SetStringAllLanguages(strings, 2, u"changed"), 2);
  EXPECT_EQ(GetHiiString(strings, 2, "de-DE"), u"changed");
  ClearStringAllLanguages(strings, token);
  EXPECT_EQ(FindHiiString(strings, token, "de-DE"), u"");
  EXPECT_EQ(SetStringForLanguage(strings, 2, "fr-FR", u"x"), kNoString);
  EXPECT_EQ(SetStringForLanguage(strings, 2, "de-AT", u"x"), 2);
}

TEST(HiiStrings, EachLanguageGetsItsOwnTextInOneWrite) {
  StartDriver();
  const EFI_HII_HANDLE strings = AddDriverStrings();
  const std::vector<Ascii> codes = {"fr-FR", "de-DE", "en-US"};
  const std::vector<String> texts = {u"français", u"deutsch", u"english"};
  SetStringCounter counter;
  const StringToken token = SetStringEachLanguage(strings, kNewString, u"shown", codes, texts);
  EXPECT_EQ(counter.TakeWrites(), 1u) << "German, after English made the token";
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "de-DE"), u"deutsch");
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "en-US"), u"english");

  EXPECT_EQ(SetStringEachLanguage(strings, token, u"shown", codes, std::vector<String>{u"f", u"d", u"e"}), token);
  EXPECT_EQ(counter.TakeWrites(), 2u);
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "de-DE"), u"d");

  // Languages that the package lacks give way to the text in every language that it has.
  EXPECT_EQ(SetStringEachLanguage(strings, token, u"shown", std::vector<Ascii>{"fr-FR"}, std::vector<String>{u"f"}),
            token);
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "de-DE"), u"shown");
  EXPECT_EQ(GetHiiStringForLanguage(strings, token, "en-US"), u"shown");
}

TEST(HiiStrings, AKeptTextIsWrittenAgainOnlyWhenTheTokenWasWrittenSince) {
  StartDriver();
  const EFI_HII_HANDLE strings = AddDriverStrings();
  SetStringCounter counter;
  const StringToken token = NewStringAllLanguages(strings, u"kept");
  counter.TakeWrites();

  EXPECT_EQ(KeepStringAllLanguages(strings, token, u"kept"), token);
  EXPECT_EQ(counter.TakeWrites(), 0u);
  EXPECT_EQ(KeepStringAllLanguages(strings, token, u"other"), token);
  EXPECT_EQ(counter.TakeWrites(), 2u) << "English and German";
  EXPECT_EQ(KeepStringAllLanguages(strings, token, u"other"), token);
  EXPECT_EQ(counter.TakeWrites(), 0u);

  // Any other write makes the text unknown again.
  SetStringForLanguage(strings, token, "de-DE", u"nur hier");
  counter.TakeWrites();
  KeepStringAllLanguages(strings, token, u"other");
  EXPECT_EQ(counter.TakeWrites(), 2u);
  EXPECT_EQ(GetHiiString(strings, token, "de-DE"), u"other");

  // A write that fails leaves the text unknown, and the next call tries again.
  constexpr StringToken kMissing = 99;
  KeepStringAllLanguages(strings, kMissing, u"lost");
  KeepStringAllLanguages(strings, kMissing, u"lost");
  EXPECT_EQ(counter.TakeWrites(), 4u);
  EXPECT_EQ(FindHiiString(strings, kMissing), std::nullopt);
}

}  // namespace
}  // namespace orvo::test
