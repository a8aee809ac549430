// Finds the forms of the main formset, and the way from any form up to its tab.
#include "pages/forms/main_forms.h"

#include "engine/boot/boot_flow.h"
#include "engine/strings/hii_strings.h"
#include "pages/advanced/form_pages.h"

namespace orvo {
namespace {

// Its first form is shown only when the boot flow has asked for a start page.
constexpr EFI_GUID kHiddenFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kHiddenFormId = 1;

// From the page up to its top-level page. Links between formsets can make the parents a circle, which ends the line.
std::vector<SetupPage*> LineageOf(const SetupPage& page) {
  std::vector<SetupPage*> line{GetPageRecord(page.pageNumber)};
  while (!IsTopLevel(*line.back())) {
    SetupPage* parent = GetPageRecord(line.back()->parentPage);
    if (!parent || std::find(line.begin(), line.end(), parent) != line.end()) break;
    line.push_back(parent);
  }
  return line;
}

}  // namespace

bool IsMainForm(const SetupPage& page, FormId form) {
  return page.formId == static_cast<uint16_t>(form) && FormSetOf(page).guid == kMainFormSetGuid;
}

SetupPage* FindMainForm(FormId form) {
  for (const auto& page : CurrentSetupData().pages) {
    if (IsLive(*page) && IsMainForm(*page, form)) return page.get();
  }
  return nullptr;
}

bool IsTopLevel(const SetupPage& page) {
  const SetupPage* parent = GetPageRecord(page.parentPage);
  return page.parentPage == kRootPage || (parent && IsMainForm(*parent, FormId::Root));
}

SetupPage& TopLevelPageOf(SetupPage& page) { return *LineageOf(page).back(); }

bool IsRenderable(const SetupPage& page) {
  if (page.pageNumber == kRootPage || !IsLive(page)) return false;
  if (IsMainForm(page, FormId::Root) || IsMainForm(page, FormId::Unlisted)) return false;
  return page.formId != kHiddenFormId || FormSetOf(page).guid != kHiddenFormSetGuid || SetupStartPage() != 0;
}

// A form that was opened from the favourites is reached from there, whatever its own place.
String MakePageTitlePath(const SetupPage& page) {
  if (page.pageNumber == kRootPage) return {};
  std::vector<SetupPage*> line = LineageOf(page);
  if (SetupPage* favourites = gFavouritesNavigation.active ? FindMainForm(FormId::Favourites) : nullptr) {
    line.resize(std::min<size_t>(gFavouritesNavigation.depth, line.size() - 1));
    line.push_back(favourites);
  }

  String path;
  for (auto step = line.rbegin(); step != line.rend(); ++step) {
    if (!path.empty()) path += u'\\';
    path += GetHiiString((*step)->hiiHandle, (*step)->titleToken);
  }
  return path;
}

}  // namespace orvo
