// What the dialogs around a list share: a title, a text if there is one, a rule, the list and the buttons under it,
// in a band as high as they are, in the middle of the screen.
#pragma once

#include <span>
#include <vector>

#include "pages/model/layout_tree.h"

namespace orvo {

struct ListDialogParts {
  ItemId band;
  ItemId title;
  ItemId text;  // none for a dialog without one
  ItemId rule;
  ItemId list;
  std::span<const ItemId> buttons;  // left to right
};

// Places the parts of `root` for these lines, which the list is as high as, up to ten rows.
void ArrangeListDialog(LayoutNode& root, const ListDialogParts& parts, std::span<const String> lines);

}  // namespace orvo
