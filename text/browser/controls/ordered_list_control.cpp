// Rearranges the entries of an ordered list.
#include "text/browser/controls/ordered_list_control.h"

#include <algorithm>

#include "engine/forms/callbacks.h"
#include "text/screen/metrics.h"

namespace orvo {

// Options that the stored array does not name come last.
void OrderedListControl::SortEntriesByStoredOrder() {
  ReadOptions();
  const size_t elementSize = GetOptionValueType(*record_).width;
  const Bytes stored = ReadQuestionBytes(*record_, GetStoredWidth(*record_));
  auto next = options_.begin();
  for (ByteReader reader(stored); elementSize != 0 && !reader.AtEnd();) {
    const uint64_t value = LoadUnsigned(reader.Take(elementSize));
    const auto found = std::find_if(next, options_.end(), [value](auto& option) { return option.value == value; });
    if (found != options_.end()) std::rotate(next++, found, found + 1);
  }
}

std::optional<String> OrderedListControl::ValueText() {
  SortEntriesByStoredOrder();
  String rows;
  for (size_t i = 0; i < options_.size(); ++i) {
    rows += u"[" + Ellipsize(OptionText(i), Remaining(ValueArea().width, 2)) + u"]\n";
  }
  return rows;
}

// Dragging the selected entry above or below its row acts as plus or minus.
SetupAction OrderedListControl::DragToAction(const ActionRecord& action) {
  const size_t row = action.pointer.row;
  dragging_ = action.Action() == SetupAction::PointerDrag && (dragging_ || row == popup_->SelectedRow());
  if (!dragging_ || row == popup_->SelectedRow()) return SetupAction::None;
  return row < popup_->SelectedRow() ? SetupAction::Plus : SetupAction::Minus;
}

void OrderedListControl::MoveSelectedEntry(bool up) {
  const size_t target = up ? Remaining(selected_, 1) : std::min(selected_ + 1, options_.size() - 1);
  std::swap(options_[selected_], options_[target]);
  selected_ = target;
  ShowOptions();
}

void OrderedListControl::ReportOrder() {
  const bool isBootOrder = IsOneOf(record_->variable, VariableIndex::BootOrder, VariableIndex::LegacyDevOrder);
  const size_t elementSize = isBootOrder ? sizeof(uint16_t) : GetOptionValueType(*record_).width;
  const size_t capacity = isBootOrder ? options_.size() : GetOrderedListCapacity(record_->opcode);
  const size_t count = std::min(options_.size(), capacity);

  Bytes order(capacity * elementSize);
  for (size_t i = 0; i < count; ++i) {
    StoreUnsigned(MutableByteSpan(order).subspan(i * elementSize, elementSize), options_[i].value);
  }
  SetOrderedListEntryCount(count);
  Commit(order);
}

bool OrderedListControl::HandleAction(ActionRecord& action) {
  if (action.IsTick()) return RefreshOnTick();
  if (!AcceptsEdits()) return false;
  if (!popup_) {
    if (!IsActivation(action)) return false;
    SortEntriesByStoredOrder();
    if (selected_ >= options_.size()) selected_ = 0;
    if (!options_.empty()) ShowOptions();
    return true;
  }

  const SetupAction meaning = action.IsPointer() ? DragToAction(action) : action.Action();
  if (meaning == SetupAction::Plus || meaning == SetupAction::Minus) {
    MoveSelectedEntry(meaning == SetupAction::Plus);
    return true;
  }
  popup_->HandleAction(action);
  selected_ = popup_->Selected();
  if (popup_->GetOutcome() != TextListPopup::Outcome::Open) {
    ClosePopup();
    ReportOrder();
  }
  return true;
}

}  // namespace orvo
