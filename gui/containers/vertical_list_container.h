// The scrolling column of rows that setup pages are made of.
#pragma once

#include "gui/containers/scrolling_container.h"
#include "gui/containers/vertical_list_layout.h"

namespace orvo {

// Not a key, but handled by a vertical list's OnKey: scrolls to the last row and leaves the focus where it is.
inline constexpr auto kShowLastRow = static_cast<SetupAction>(25);

class CVerticalListContainer final : public CScrollingContainer {
 public:
  static constexpr ClassInfo kClassInfo{u"CVerticalListContainer"};

  explicit CVerticalListContainer(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;
  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;
  void OnWidthChanged() override;

 private:
  void Step(Direction direction);
  CViewNode* ScrollToEnd(Direction direction);
  void TurnPage(Direction direction);
  const CViewNode* RowAcross(int screenY) const;
  void FocusFirstRowInView();

  VerticalListLayout* layout_;
};

}  // namespace orvo
