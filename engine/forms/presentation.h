// What the forms engine asks of the front ends above it, and what it must know of them. The composition root fills in
// the functions; the defaults do nothing. A front end that runs for a while over the wired one, such as the text forms
// browser, takes the table over with a FormsPresentationTakeover.
#pragma once

#include <cstdint>

#include "base/takeover.h"
#include "uefi/hii.h"

namespace orvo {

struct SetupPage;

// Where the front end is. It keeps these; the engine reads them.
struct FormsPlace {
  // The page on screen, which a driver's request to apply or discard "the form" means.
  uint16_t currentPage = 0;
  // The parent of the first page of every formset that has no place of its own in the menus.
  uint16_t dynamicPageParent = 0;
  bool operator==(const FormsPlace&) const = default;
};

inline FormsPlace gFormsPlace;

struct FormsPresentation {
  // The page's formset is going away; the page still has its handle.
  void (*pageRemoved)(const SetupPage& page) = [](const SetupPage&) {};
  // Follows every addition, update and finished removal. The variable sets already hold the formset's variables and
  // defaults, and its pages have their parent. An updated formset's pages keep their records and numbers, and get new
  // controls.
  void (*applyDynamicFormsUpdate)(EFI_HII_HANDLE hiiHandle) = [](EFI_HII_HANDLE) {};

  // A driver's action requests.
  void (*confirmResetWithoutSaving)() = [] {};
  void (*confirmSaveAndExit)() = [] {};
  void (*confirmExitWithoutSaving)() = [] {};
  void (*closeCurrentForm)() = [] {};

  // The text forms browser: whether it runs, a question of the page changed by itself, and a page to go to.
  bool (*textBrowserRunning)() = [] { return false; };
  void (*redrawTextPage)(uint16_t pageNumber) = [](uint16_t) {};
  void (*showTextPage)(uint16_t pageNumber) = [](uint16_t) {};
};

inline FormsPresentation gFormsPresentation;

// For as long as it lives, `presentation` answers in place of the wired one, and keeps a place of its own, which starts
// at the root page. Then the front end beneath gets its table and its place back.
class FormsPresentationTakeover {
 public:
  explicit FormsPresentationTakeover(const FormsPresentation& presentation) : presentation_(presentation), place_({}) {}

 private:
  Takeover<gFormsPresentation> presentation_;
  Takeover<gFormsPlace> place_;
};

}  // namespace orvo
