// A tab seen before is shown from the rows and widgets that it kept. What changed while it was away must show as it
// would after building the tab's rows afresh: the screens are compared pixel for pixel.
#include "base/protocols.h"
#include "board/common/formset_driver.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "generated/forms/companion.h"
#include "generated/forms/companion_update.h"
#include "pages/advanced/form_pages.h"
#include "pages/forms/question_rows.h"
#include "pages/forms/question_values.h"
#include "pages/model/navigation.h"
#include "pages/visit/language.h"
#include "tests/fake/graphics.h"
#include "tests/fake/runtime_services.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

using Screen = std::vector<uint32_t>;

// The hardware monitor's readings move on their own, so its panel is left out.
constexpr Rect kMonitorPanel = Rect::At(844, 80, 180, 608);

Screen ShownScreen() {
  const fake::GraphicsDevice& screen = fake::Graphics();
  Screen pixels = screen.pixels;
  for (int y = kMonitorPanel.top; y < kMonitorPanel.bottom; ++y) {
    std::fill_n(pixels.begin() + y * screen.Width() + kMonitorPanel.left, kMonitorPanel.Width(), 0);
  }
  return pixels;
}

// The tab to the right is the one to go to meanwhile; the left key comes back.
void GoAway() { Key(SCAN_RIGHT); }
void ComeBack() { Key(SCAN_LEFT); }

const CControl* FirstRowWidget() { return FindFormBody(*CurrentForm()).children.front()->widget; }

// The screen of `tab` after a visit to its right-hand neighbour, during which `meanwhile` ran inside setup, and the
// same screen when the tab's rows are also built afresh during the visit.
std::pair<Screen, Screen> ReturnKeptAndRebuilt(StringView tab, const std::function<void()>& meanwhile) {
  OpenTab(tab);
  const uint16_t page = CurrentForm()->item.page->pageNumber;
  GoAway();
  RunInsideSetup(meanwhile);
  ComeBack();
  EXPECT_EQ(CurrentForm()->item.page->pageNumber, page);
  Screen kept = ShownScreen();

  GoAway();
  RunInsideSetup([page] { RebuildFormRows(*FindFormTab(page)); });
  EXPECT_EQ(FindFormTab(page)->children.front()->children.front()->widget, nullptr) << "the rows were made anew";
  ComeBack();
  return {std::move(kept), ShownScreen()};
}

TEST(KeptRows, ATabThatNothingChangedKeepsItsWidgetsAndLooksAsRebuilt) {
  OpenSetup();
  // Each has rows made from a list: of languages, of other drivers' formsets, of boot options.
  for (const StringView tab : {u"Main", u"Advanced", u"Boot"}) {
    SCOPED_TRACE(ToAscii(tab));
    OpenTab(tab);
    const CControl* before = FirstRowWidget();
    GoAway();
    ComeBack();
    EXPECT_EQ(FirstRowWidget(), before) << "the rows came out alike, so they stay";

    const auto [kept, rebuilt] = ReturnKeptAndRebuilt(tab, [] {});
    EXPECT_TRUE(kept == rebuilt);
  }
}

TEST(KeptRows, AValueThatChangedMeanwhileShowsAsAfterARebuild) {
  OpenSetup();
  ASSERT_TRUE(Shows(u"01/02/2030"));
  const auto [kept, rebuilt] = ReturnKeptAndRebuilt(u"Main", [] { fake::Runtime().time.Year = 2031; });
  EXPECT_TRUE(Shows(u"01/02/2031"));
  EXPECT_TRUE(kept == rebuilt);
}

// Without telling anyone, as drivers may. The language row shows copies of the driver's prompt and help.
TEST(KeptRows, ATextThatItsDriverChangedMeanwhileShowsAsAfterARebuild) {
  OpenSetup();
  const SetupPage& main = *CurrentForm()->item.page;
  const auto language = std::find_if(main.controls.begin(), main.controls.end(), [](const SetupControl* control) {
    return GetPromptText(*control) == u"System Language";
  });
  ASSERT_NE(language, main.controls.end());
  FocusRow(u"System Language");
  const auto [kept, rebuilt] = ReturnKeptAndRebuilt(u"Main", [&] {
    auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
    for (const auto& [token, text] : {std::pair((*language)->promptToken, u"Language of the System"),
                                      std::pair((*language)->helpToken, u"Chooses the language.")}) {
      strings->SetString(strings, main.hiiHandle, token, "en-US", text, nullptr);
    }
  });
  EXPECT_TRUE(Shows(u"Language of the System"));
  EXPECT_TRUE(Shows(u"Chooses the language.")) << "the focused row's help";
  EXPECT_TRUE(kept == rebuilt);
}

TEST(KeptRows, ALanguageChosenMeanwhileShowsAsAfterARebuild) {
  OpenSetup();
  ASSERT_TRUE(Shows(u"System Language"));
  const auto [kept, rebuilt] = ReturnKeptAndRebuilt(u"Main", [] {
    const auto& languages = LanguageList();
    const auto german =
        std::find_if(languages.begin(), languages.end(), [](const auto& language) { return language.code == "de-DE"; });
    SetVariableNumber(VariableIndex::Language, german - languages.begin());
    AdoptCachedLanguage();
  });
  // The list of languages is a template, whose prompt comes from the forms' driver in the language shown.
  EXPECT_TRUE(Shows(u"Systemsprache"));
  EXPECT_TRUE(kept == rebuilt);
}

TEST(KeptRows, AFormSetThatCameChangedOrWentMeanwhileShowsAsAfterARebuild) {
  PrepareBoard();
  FormSetDriver companion(companion_forms::kForms);
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  OpenSetup();

  const auto [cameKept, cameRebuilt] = ReturnKeptAndRebuilt(u"Advanced", [&] { companion.Install(); });
  EXPECT_TRUE(Shows(u"Companion"));
  EXPECT_TRUE(cameKept == cameRebuilt);

  const auto [changedKept, changedRebuilt] = ReturnKeptAndRebuilt(u"Advanced", [&] {
    database->UpdatePackageList(
        database, companion.HiiHandle(),
        reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(companion_update_forms::kForms.packageList.data()));
  });
  EXPECT_TRUE(changedKept == changedRebuilt);

  const auto [wentKept, wentRebuilt] =
      ReturnKeptAndRebuilt(u"Advanced", [&] { database->RemovePackageList(database, companion.HiiHandle()); });
  EXPECT_FALSE(Shows(u"Companion"));
  EXPECT_TRUE(wentKept == wentRebuilt);
}

}  // namespace
}  // namespace orvo::test
