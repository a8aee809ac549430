// The pages of a visit to setup, and which of them is in front.
#pragma once

#include <optional>

#include "pages/model/page_rows.h"

namespace orvo {

enum class PageId {
  Blank,
  Front,
  BootOrder,
  BbsMenu,
  Advanced,
  Easy,
  Fan,
  Favourites,
  OcProfile,
  FlashTool,

  MessageBox,
  OptionsPopup,
  ProgressBox,
  StringInput,
  Password,
  Language,
  DateTime,
  BootMenu,
  ChangeSummary,
  LastModified,
  Faq,
  EasyFaq,
  Capture,
  UpdateMethod,
  OnlineUpdate,

  Count,
};

// The items are never followed, only looked for in a page, so they may outlive their nodes.
struct Navigation {
  PageId currentPage = PageId::Blank;  // Where the user works, and where dialogs return to.
  const ItemDescriptor* currentItem = nullptr;
  PageId shownPage = PageId::Blank;  // In front.
  bool operator==(const Navigation&) const = default;
};

extern Navigation gNavigation;

// Takes the place of the page's earlier tree. A page lasts until the visit ends.
LayoutNode& BuildPage(PageId page, std::span<const PageRow> rows, PropertySheet sheet);
// Null unless it was built in this visit.
LayoutNode* FindPage(PageId page);
// Null when the page or its node does not exist.
LayoutNode* FindPageItem(PageId page, ItemId id);

// Brings a page to the front, with its widgets made and refreshed. Without an item to focus, the focus stays where it
// is on a page that is already shown, and otherwise goes to the last control.
void ShowPage(PageId page, const ItemDescriptor* focus = nullptr);
void ShowPage(PageId page, ItemId focus);

// Makes it the page that dialogs return to. It is not shown yet.
void SetCurrentPage(PageId page, const ItemDescriptor* item = nullptr);

// Shows the current page with the current item or, while a modal dialog waits for its answer, that dialog.
void ReturnToMainPage();

inline bool IsShown(PageId page) { return gNavigation.shownPage == page; }
inline bool IsCurrent(PageId page) { return gNavigation.currentPage == page; }
bool IsPageRoot(const LayoutNode& node);
bool IsOnShownPage(const LayoutNode& node);
// The item of the control that has the focus, or null.
ItemDescriptor* FocusedItem();

// Shows a dialog and returns when DismissDialog has been called. The hot keys rest meanwhile. Dialogs may nest.
void RunModalDialog(PageId page, ItemId focus = {});
bool IsModalDialogOpen();
// Ends the shown dialog, modal or not.
void DismissDialog();
// Ends the innermost modal dialog when it is of this page, whether or not it has come onto the screen yet.
void DismissModalDialog(PageId page);

// Marks the values of the pages that show settings, or of every page, as changed.
void RefreshAllPages();
void RefreshStartPages();

// At the end of a visit.
void DropAllPages();

}  // namespace orvo
