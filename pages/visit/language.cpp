// The language variable holds the code of the language.
#include "pages/visit/language.h"

#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"

namespace orvo {

void AdoptCachedLanguage() {
  const Bytes cached = GetCachedVariable(VariableIndex::Language);
  const AsciiView code = FieldText(AsAscii(cached).data(), cached.size());
  if (code.empty() || code == CurrentLanguageCode()) return;

  SetCurrentLanguageCode(code);
  RefreshStartPages();
  if (LayoutNode* page = FindPage(gNavigation.currentPage)) RefreshNow(*page);
}

}  // namespace orvo
