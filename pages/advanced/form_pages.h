// The forms inside the advanced mode. Each gets its page of rows when it is first shown, and keeps it.
#pragma once

#include "pages/forms/main_forms.h"
#include "pages/model/layout_tree.h"

namespace orvo {

// Set while the favourites tab is the active one. `depth` counts the sub-forms opened from it.
struct FavouritesNavigation {
  bool active = false;
  uint8_t depth = 0;
  bool operator==(const FavouritesNavigation&) const = default;
};

extern FavouritesNavigation gFavouritesNavigation;

// Null before the first form is shown.
LayoutNode* CurrentForm();
// The node of a form that has been rendered, or null.
LayoutNode* FindFormTab(uint16_t pageNumber);
LayoutNode& FindFormBody(LayoutNode& form);

// Shows a form, with the focus on its first control.
void ShowFormPage(uint16_t pageNumber);
// The same as a tab does it: with a slide, when the board allows that.
void SlideToFormPage(uint16_t pageNumber, bool slide = true);
// Goes to the parent form, or at the top asks whether to leave setup.
void CloseCurrentForm();
// True, after showing the driver's text, when leaving the current form for another page would leave values behind that
// one of its INCONSISTENT_IF checks finds inconsistent.
bool LeavesInconsistentForm(uint16_t destinationPage);

// Moves the focus to the control's row in the current form, and scrolls to it.
bool FocusControlRow(const SetupControl& control);
// Moves the focus into the current form or, when nothing there takes it, to its tab.
void FocusCurrentForm();
// The same, but only when the focused control has gone, or can no longer be used.
void KeepFocusUsable();

// Builds the form's rows afresh.
void RebuildFormRows(LayoutNode& form);
// The same, for a form whose rows may have changed while it was away: those made from lists, the favourites. When the
// new rows come out alike, the old ones stay, with their widgets, and the new ones are dropped.
void RenewFormRows(LayoutNode& form);
// Reads the current form's values again. With `regenerate`, the rows made from lists are made anew.
void RefreshCurrentForm(bool regenerate = false);

void OnFormRowFocus(ItemDescriptor& row, const ItemEvent& event);

// For the forms engine, when drivers change their forms during the visit.
void OnFormPageRemoved(const SetupPage& page);
void ApplyDynamicFormsUpdate(EFI_HII_HANDLE formSet);

void ResetFormPages();

}  // namespace orvo
