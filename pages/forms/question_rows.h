// The row of one control: its prompt, its board indicators and the widget for its value.
#pragma once

#include "engine/setup_data/records.h"
#include "pages/model/layout_tree.h"

namespace orvo {

// Appends the row, with its properties, to a form body. A control that only states a rule or a check gets none.
LayoutNode* AddControlRow(LayoutNode& body, SetupControl& control);
void AddBackRow(LayoutNode& body, const SetupPage& page);

// The row's prompt or value node, or null.
LayoutNode* FindRowPart(LayoutNode& row, EngineKind part);

// Marks what has changed in a row, or in each row of a form body, since its widgets were fed.
void RefreshFormRow(LayoutNode& row, bool withPrompts = true);
void RefreshFormRows(LayoutNode& body);

}  // namespace orvo
