// The rows of option lists, and the same row standing on a page by itself.
#pragma once

#include "gui/widgets/text_label.h"

namespace orvo {

// It is as wide as its parent. Its focus is only a look, which its list switches on and off.
class CListItem : public CTextLabel {
 public:
  explicit CListItem(CViewNode* parent);

  void SetClickHandler(std::function<void()> handler) { onActivate_ = std::move(handler); }
  void ShowAsCurrent(bool current);

  void ApplyProperties(const PropertyList& properties) override;
  void Activate() override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;

 private:
  std::function<void()> onActivate_;
};

// It takes the focus and reports its activation to its own item.
class CSelectableListItem final : public CListItem {
 public:
  using CListItem::CListItem;

  void Activate() override;
  bool OnKey(SetupAction action) override;
};

}  // namespace orvo
