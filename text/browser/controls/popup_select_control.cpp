// Shows and changes the selected option of a question.
#include "text/browser/controls/popup_select_control.h"

#include <algorithm>

#include "engine/boot/order_editing.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

bool IsOptionOrder(VariableIndex variable) {
  return IsOneOf(variable, VariableIndex::BootOrder, VariableIndex::DriverOrder);
}

// The option number with which a slot of BootOrder or DriverOrder changes places; its own when it cannot move.
uint16_t NeighbourInOrder(VariableIndex variable, size_t offset, bool up) {
  const auto order = LoadArray<uint16_t>(GetCachedVariable(variable));
  const uint16_t separator = (variable == VariableIndex::BootOrder ? BootOptions() : DriverOptions()).separator;
  const size_t slot = offset / sizeof(uint16_t);
  if (slot >= order.size()) return separator;
  const uint16_t neighbour = order[up ? Remaining(slot, 1) : std::min(slot + 1, order.size() - 1)];
  return order[slot] == separator || neighbour == separator ? order[slot] : neighbour;
}

}  // namespace

void PopupSelectControl::ReadOptions() {
  QuestionOptions found = GetQuestionOptions(*record_);
  options_ = std::move(found.options);
  optionStrings_ = found.hiiHandle;
  reportsToDriver_ = record_->interactive || found.hasCallback;
}

String PopupSelectControl::OptionText(size_t index) const {
  return index < options_.size() ? GetHiiString(optionStrings_, options_[index].token) : String();
}

std::optional<size_t> PopupSelectControl::FindOption(uint64_t value) const {
  const auto found = std::find_if(options_.begin(), options_.end(), [value](auto& one) { return one.value == value; });
  return found == options_.end() ? std::nullopt : std::optional<size_t>(found - options_.begin());
}

// A value that is none of the options is replaced by the default, or else by the smallest option.
void PopupSelectControl::SelectCurrentOption() {
  const std::optional<size_t> stored = FindOption(ReadQuestionNumber(*record_));
  selected_ = stored.value_or(0);
  if (stored || options_.empty() || IsOptionOrder(record_->variable)) return;
  // The language question is a template that lacks the real options, and writing to it switches the language at once.
  if (record_->variable == VariableIndex::Language) return;

  const size_t offset = GetQuestionVarOffset(*record_);
  const size_t width = std::min(GetQuestionWidth(record_->opcode), sizeof(uint64_t));
  uint64_t standard = 0;
  GetVariableValue(record_->variable, offset, AsMutableBytes(standard).first(width), true);
  const auto smallest = std::min_element(options_.begin(), options_.end(),
                                         [](auto& left, auto& right) { return left.value < right.value; });
  selected_ = FindOption(standard).value_or(smallest - options_.begin());
  SetVariableNumber(record_->variable, options_[selected_].value, offset, width);
}

std::optional<String> PopupSelectControl::ValueText() {
  ReadOptions();
  SelectCurrentOption();
  return u"[" + OptionText(selected_) + u"]";
}

void PopupSelectControl::Draw() { popup_ ? popup_->Draw() : QuestionControl::Draw(); }

void PopupSelectControl::ShowOptions() {
  if (!popup_) popup_ = std::make_unique<TextListPopup>(TextListPopup::Mode::Question);
  std::vector<TextListItem> items;
  for (size_t i = 0; i < options_.size(); ++i) items.push_back({OptionText(i)});
  popup_->SetTitle(StripColorEscapes(Prompt()));
  popup_->SetListItems(std::move(items));
  popup_->Select(selected_);
  editing_ = true;
}

void PopupSelectControl::ClosePopup() {
  popup_.reset();
  editing_ = false;
}

void PopupSelectControl::HandlePopupAction(ActionRecord& action) {
  popup_->HandleAction(action);
  const TextListPopup::Outcome outcome = popup_->GetOutcome();
  const size_t choice = popup_->Selected();
  if (outcome != TextListPopup::Outcome::Open) ClosePopup();
  if (outcome == TextListPopup::Outcome::Chosen && choice != selected_) CommitNumber(options_[choice].value);
}

// The cache turns a slot's new value into a move of that entry.
void PopupSelectControl::MoveOrderEntry(bool up) {
  const size_t offset = GetQuestionVarOffset(*record_);
  CommitNumber(IsOptionOrder(record_->variable) ? NeighbourInOrder(record_->variable, offset, up)
                                                : GetAdjacentLegacyOrderEntry(offset, up));
}

bool PopupSelectControl::HandleAction(ActionRecord& action) {
  if (action.IsTick()) return RefreshOnTick();
  if (!AcceptsEdits()) return false;
  if (popup_) {
    HandlePopupAction(action);
    return true;
  }

  const SetupAction key = action.KeyAction();
  if (!IsActivation(action) && key != SetupAction::Plus && key != SetupAction::Minus) return false;
  ReadOptions();
  SelectCurrentOption();
  if (options_.empty()) return true;

  if (IsActivation(action)) {
    ShowOptions();
  } else if (IsOptionOrder(record_->variable) || record_->variable == VariableIndex::LegacyDevOrder) {
    MoveOrderEntry(key == SetupAction::Plus);
  } else {
    CommitNumber(options_[(selected_ + (key == SetupAction::Plus ? 1 : options_.size() - 1)) % options_.size()].value);
  }
  return true;
}

}  // namespace orvo
