// The language variable holds the code of the language.
#include "pages/visit/language.h"

#include "base/state_reset.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"

namespace orvo {
namespace {

// The engine's current language changes as soon as the question does; the pages still show this one.
Ascii gShownLanguage;

}  // namespace

void AdoptCachedLanguage() {
  const Bytes cached = GetCachedVariable(VariableIndex::Language);
  const AsciiView code = FieldText(AsAscii(cached).data(), cached.size());
  if (code.empty() || code == gShownLanguage) return;

  gShownLanguage = code;
  SetCurrentLanguageCode(code);
  RefreshStartPages();
  if (LayoutNode* page = FindPage(gNavigation.currentPage)) RefreshNow(*page);
}

void ResetLanguageState() { gShownLanguage = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetLanguageState,
                             [] { return gShownLanguage.empty(); }};

}  // namespace orvo
