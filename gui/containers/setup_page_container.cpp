// The container of the tab strip and the forms.
#include "gui/containers/setup_page_container.h"

#include "gui/containers/horizontal_list_container.h"

namespace orvo {

// Sends horizontal moves to the first tab strip among the children and leaves NextField to the
// owner ancestor. When the focus enters, the path is recorded first, because ReportFocusedItem
// walks down it to the innermost node. Other notices, MoveUp and MoveDown among them, end here.
void COrvoSetupPageContainer::OnNotify(Notice notice) {
  if (IsHorizontalMove(notice)) return SendKeyToTabs(KeyOf(notice));
  if (notice == Notice::NextField) return GetNode()->NotifyOwnerAncestor(notice);
  if (notice != Notice::FocusEntered) return;
  RecordFocusAndHighlight();
  ReportFocusedItem();
}

void COrvoSetupPageContainer::SendKeyToTabs(SetupAction action) {
  for (const CViewNode* child : GetNode()->Children()) {
    if (auto* tabs = child->GetOwnerAs<CHorizontalListContainer>()) {
      tabs->OnKey(action);
      return;
    }
  }
}

void COrvoSetupPageContainer::ReportFocusedItem() {
  const CViewNode* node = GetNode()->GetCurrentChild();
  // Focus in a child that is not a page container goes unreported.
  if (!node || !node->GetOwnerAs<CPageContainer>()) return;
  while (node->GetCurrentChild()) node = node->GetCurrentChild();
  BoundItem* item = node->GetControl() ? node->GetControl()->GetUserData() : nullptr;
  // The item is null if the innermost node has no control, so receivers must allow for that.
  Report(WidgetAction::ItemFocused, EventValue::Of(item));
}

}  // namespace orvo
