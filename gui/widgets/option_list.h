// A scrolling list of texts with one current row. It reports the index of the row that the user picks, as 32 bits.
#pragma once

#include "gui/containers/scrolling_container.h"
#include "gui/widgets/list_item.h"

namespace orvo {

class COptionList final : public CScrollingContainer {
 public:
  explicit COptionList(CViewNode* parent);

  int GetRowCount() const { return rowCount_; }
  // A list that makes its rows on demand has them once it has been shown.
  CListItem* GetRow(int index) const { return rows_[index]; }
  int GetCurrentIndex() const { return current_; }
  // Makes the selected row the current one, and shows it.
  void ShowSelectedRow();
  // A list that is mostly hidden, such as a drop-down, may make its rows only when they are about to be seen: its owner
  // then calls BuildPendingRows before showing it.
  void BuildRowsOnDemand() { rowsOnDemand_ = true; }
  void BuildPendingRows();

  void ApplyProperties(const PropertyList& properties) override;
  void SetOptions(ValueOptions options) override;
  // For the value type Option, the index of the selected row.
  void SetData(Bytes data) override;

  bool OnKey(SetupAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  void OnNotify(Notice notice) override { CControl::OnNotify(notice); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ApplyOwnProperty(const PropertyRecord& record);
  void BuildRows();
  void AddRow();
  void FillRow(CListItem* row, StringView option);
  void FitHeightToRows();

  int PageRows() const;
  bool OnRowKey(SetupAction action);
  void MarkRow(std::optional<int> index);
  void MoveTo(int index);
  void TurnPage(int direction);
  void Cycle(int direction);
  void JumpToTyped(char16_t typed);
  void Choose(int index);
  void Cancel();

  std::vector<CListItem*> rows_;  // those from rowCount_ on are hidden
  int rowCount_ = 0;
  int selected_ = 0;
  int current_ = 0;
  std::optional<int> marked_;  // the row that wears the focus look
  PerLook<Color> rowText_;
  PerLook<Color> rowBackground_;
  std::optional<int> givenHeight_;  // set when the height does not follow the rows
  bool dismissOnOutsideRelease_ = false;
  bool oneLineRows_ = false;  // A row's text is cut at the list's edge rather than wrapped under its own start.
  bool rowsOnDemand_ = false;
  bool rowsPending_ = false;  // the rows do not show the options yet
};

}  // namespace orvo
