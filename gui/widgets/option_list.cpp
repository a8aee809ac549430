// Fills the list with a row for each option, sizes it to at most a page of rows, and reports the row picked.
#include "gui/widgets/option_list.h"

#include "gui/containers/vertical_list_layout.h"
#include "gui/control/value_text.h"
#include "gui/widgets/option_text.h"

namespace orvo {
namespace {

constexpr int kMostPageRows = 10;
constexpr int kFrame = 4;  // the shadow margin and the border, on each side of the rows

using Id = PropertyId;
using LookIds = PerLook<PropertyId>;
constexpr LookIds kListText{Id::ListTextColor, Id::ListTextColorFocused, Id::None, Id::ListTextColorHovered};
constexpr LookIds kListBackground{Id::ListBackground, Id::ListBackgroundFocused, Id::None, Id::ListBackgroundHovered};
constexpr LookIds kRowText{Id::RowTextColor, Id::RowTextColorFocused, Id::None, Id::RowTextColorHovered,
                           Id::RowTextColorHoveredFocused};
constexpr LookIds kRowBackground{Id::RowBackground, Id::RowBackgroundFocused, Id::None, Id::RowBackgroundHovered,
                                 Id::RowBackgroundHoveredFocused};

Color Or(Color color, Color fallback) { return color != 0 ? color : fallback; }

}  // namespace

COptionList::COptionList(CViewNode* parent) : CScrollingContainer(parent, Axis::Y) {
  GetScrollView()->GetNode()->SetPosition(kFrame, kFrame);
  GetListContent()->SetAutoHeight(true);
  GetListContent()->SetLayout<VerticalListLayout>();
  Box().fillColor = kOpaqueBlack;
  Box().borderColor = kOpaqueWhite;
  GetNode()->SetDrawFill(true);
  GetNode()->SetDrawBorder(true);
  GetNode()->SetDrawShadow(true);
}

void COptionList::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) ApplyOwnProperty(record);
  if (const PropertyRecord* fitsRows = FindProperty(properties, PropertyId::ListAutoHeight)) {
    givenHeight_ = fitsRows->Flag() ? std::nullopt : std::optional(GetNode()->GetHeight());
  }
  GetNode()->Invalidate();
}

void COptionList::ApplyOwnProperty(const PropertyRecord& record) {
  if (record.id == PropertyId::DismissOnOutsideRelease) dismissOnOutsideRelease_ = record.Flag();
  if (record.id == PropertyId::NoWrap) oneLineRows_ = record.Flag();
  if (record.id == PropertyId::Border) Box().borderColor = record.Argb();
  if (record.id == PropertyId::Fill || record.id == PropertyId::ListBackground) Box().fillColor = record.Argb();
  for (const Look look : kAllLooks) {
    if (record.id == kListText[look]) GetStyle().text[look] = record.Argb();
    if (record.id == kListBackground[look]) GetStyle().background[look] = record.Argb();
    if (record.id == kRowText[look]) rowText_[look] = record.Argb();
    if (record.id == kRowBackground[look]) rowBackground_[look] = record.Argb();
  }
}

// ---- Rows

void COptionList::SetOptions(ValueOptions options) {
  CControl::SetOptions(std::move(options));
  if (GetOptions().style != ValueStyle::OptionList) return;
  const std::vector<String>& entries = GetOptions().entries;
  const bool marked = marked_.has_value() || IsFocused();
  MarkRow(std::nullopt);

  rowCount_ = static_cast<int>(entries.size()) - (HasHiddenEntry(entries) ? 1 : 0);
  // Each row's text is measured and laid out: a page with many drop-downs would make rows that nobody opens.
  rowsPending_ = true;
  if (!rowsOnDemand_ || GetNode()->IsVisible() || marked) BuildRows();

  if (selected_ >= rowCount_) selected_ = 0;
  if (current_ >= rowCount_) current_ = selected_;
  if (marked) MarkRow(current_);
}

void COptionList::BuildPendingRows() {
  if (rowsPending_) BuildRows();
}

void COptionList::BuildRows() {
  rowsPending_ = false;
  const std::vector<String>& entries = GetOptions().entries;
  GetListContent()->ArrangeOnceAfter([&] {
    while (std::ssize(rows_) < rowCount_) AddRow();
    for (int index = 0; index < std::ssize(rows_); ++index) {
      CViewNode* row = rows_[index]->GetNode();
      const bool used = index < rowCount_;
      if (row->IsVisible() != used) row->SetVisible(used);
      if (used) FillRow(rows_[index], entries[index]);
    }
  });
  GetListContent()->SizeToChildren();
  FitHeightToRows();
}

void COptionList::AddRow() {
  auto* row = GetListContent()->Add<CListItem>();
  row->SetValueType(ValueType::String);
  row->SetClickHandler([this, index = static_cast<int>(rows_.size())] { Choose(index); });
  ApplyFontTo(row->GetTextObject());
  rows_.push_back(row);
}

void COptionList::FillRow(CListItem* row, StringView option) {
  ControlStyle& style = row->GetStyle();
  for (const Look look : kAllLooks) {
    style.text[look] = Or(rowText_[look], GetStyle().text[look]);
    style.background[look] = Or(rowBackground_[look], GetStyle().background[look]);
  }
  if (const std::optional<StyledText> styled = ParseColorPrefix(option)) {
    option = styled->text;
    style.text.normal = styled->color;
    style.background.normal = styled->background;
  }
  if (oneLineRows_) row->GetTextObject()->SetMode(TextMode::OneLineCharacters);
  if (row->GetText() != option) row->SetData(TextBytes(option));
  row->RefreshLook();
}

int COptionList::PageRows() const { return std::min(rowCount_, kMostPageRows); }

void COptionList::FitHeightToRows() {
  int height = 0;
  for (int index = 0; index < PageRows(); ++index) height += rows_[index]->GetNode()->GetHeight();
  height = givenHeight_.value_or(height);
  if (height > 0) ResizeAlong(GetNode(), Axis::Y, height + 2 * kFrame);
}

void COptionList::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (GetValueType() != ValueType::Option || GetData().empty()) return;
  const int index = static_cast<uint16_t>(LoadUnsigned(GetData()));
  if (index >= rowCount_) return;
  selected_ = current_ = index;
  if (marked_) ShowSelectedRow();
}

void COptionList::ShowSelectedRow() {
  if (rowCount_ == 0) return;
  BuildPendingRows();
  current_ = selected_;
  MarkRow(current_);
  Reveal(rows_[current_]->GetNode(), Motion::AtOnce);
}

void COptionList::MarkRow(std::optional<int> index) {
  if (index) BuildPendingRows();
  if (marked_) rows_[*marked_]->ShowAsCurrent(false);
  marked_ = index < rowCount_ ? index : std::nullopt;
  if (marked_) rows_[*marked_]->ShowAsCurrent(true);
}

// ---- Input

bool COptionList::OnKey(SetupAction action) {
  if (action == SetupAction::NextField) return CControl::OnKey(action);
  if (action != SetupAction::Escape) return rowCount_ > 0 && OnRowKey(action);
  Cancel();
  MarkRow(selected_);
  return true;
}

bool COptionList::OnRowKey(SetupAction action) {
  switch (action) {
    case SetupAction::Up:
    case SetupAction::Down: MoveTo(current_ + (action == SetupAction::Up ? -1 : 1)); return true;
    case SetupAction::PageUp:
    case SetupAction::PageDown: TurnPage(action == SetupAction::PageUp ? -1 : 1); return true;
    case SetupAction::Home:
    case SetupAction::End: MoveTo(action == SetupAction::Home ? 0 : rowCount_ - 1); return true;
    case SetupAction::Plus:
    case SetupAction::Minus: Cycle(action == SetupAction::Minus ? -1 : 1); return true;
    case SetupAction::Enter: Choose(current_); return true;
    case SetupAction::Letter:
    case SetupAction::Digit: JumpToTyped(GetLastKeyChar()); return true;
    default: return false;
  }
}

// As in any list: the first row that begins with the typed letter or digit, or, when the current row already does, the
// next one that does, round to the first again.
void COptionList::JumpToTyped(char16_t typed) {
  BuildPendingRows();
  const auto beginsWithTyped = [&](int index) {
    StringView text = rows_[index]->GetText();
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    return !text.empty() && UpperCaseAscii(text.front()) == UpperCaseAscii(typed);
  };
  const int first = beginsWithTyped(current_) ? current_ + 1 : 0;
  for (int step = 0; step < rowCount_; ++step) {
    const int index = (first + step) % rowCount_;
    if (beginsWithTyped(index)) return MoveTo(index);
  }
}

void COptionList::MoveTo(int index) {
  BuildPendingRows();
  current_ = std::clamp(index, 0, rowCount_ - 1);
  MarkRow(current_);
  Reveal(rows_[current_]->GetNode());
}

// The first row that is out of sight in that direction begins the next page.
void COptionList::TurnPage(int direction) {
  BuildPendingRows();
  FinishScrolling();
  const Rect viewport = GetScrollView()->GetNode()->GetBounds();
  for (int index = current_; index >= 0 && index < rowCount_; index += direction) {
    const Rect row = rows_[index]->GetNode()->GetBounds();
    const bool outOfSight = direction < 0 ? row.top < viewport.top : row.bottom > viewport.bottom;
    if (outOfSight) return MoveTo(index + direction * (PageRows() - 1));
  }
}

// This also works for the list of a closed combo box, which is not interactive.
void COptionList::Cycle(int direction) {
  selected_ = current_ = (current_ + direction + rowCount_) % rowCount_;
  if (marked_) ShowSelectedRow();
  Report(WidgetAction::Activate, static_cast<uint32_t>(current_));
}

void COptionList::Choose(int index) {
  if (GetNode()->IsInteractive()) Report(WidgetAction::Activate, static_cast<uint32_t>(index));
}

void COptionList::Cancel() {
  if (GetNode()->IsInteractive()) Report(WidgetAction::Cancel);
}

void COptionList::OnFocusIn() {
  CControl::OnFocusIn();
  if (rowCount_ == 0) return;
  MarkRow(current_);
  Reveal(rows_[current_]->GetNode(), Motion::AtOnce);
}

void COptionList::OnFocusOut() {
  CControl::OnFocusOut();
  MarkRow(std::nullopt);
}

void COptionList::OnPointerUpElsewhere(const PointerEvent& event) {
  const bool outside = !event.hit || !event.hit->IsInside(GetNode());
  if (dismissOnOutsideRelease_ && outside) Cancel();
}

void COptionList::OnWidthChanged() {
  CControl::OnWidthChanged();
  const int width = std::max(GetContentNode()->GetWidth() - 2 * kFrame, 0);
  GetScrollView()->GetNode()->SetWidth(width);
  GetListContent()->SetWidth(width);
  for (CListItem* row : rows_) ResizeAlong(row->GetNode(), Axis::X, width);
}

void COptionList::OnHeightChanged() {
  CControl::OnHeightChanged();
  GetScrollView()->GetNode()->SetHeight(std::max(GetContentNode()->GetHeight() - 2 * kFrame, 0));
}

}  // namespace orvo
