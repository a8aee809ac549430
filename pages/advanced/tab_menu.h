// The tabs of the advanced mode, one for each top-level form.
#pragma once

#include "engine/setup_data/records.h"
#include "pages/model/layout_tree.h"

namespace orvo {

// Whether the parsed forms give the tab menu anything to show.
bool HasFormTabs();
void BuildFormTabMenu(LayoutNode& menu);

// The button of a top-level page, or null.
LayoutNode* FindTabButton(const SetupPage& page);

// Makes that page's tab the active one and shows its form, without a slide.
void SelectFormTabButton(const SetupPage& page);
// The same for the main form, or else for the first tab that there is.
void SelectFirstTab();

// Gives the tab the focus without choosing it.
void FocusTabButton(const SetupPage& page);

// Makes the page the one that its tab opens from now on.
void MarkTabMenuPage(SetupPage& page);

// Forgets a focus move under way, as at power-on.
void ResetTabMenuState();

}  // namespace orvo
