// One line of a list that the user maintains: it can be removed (Delete, or the icon at its right end) or followed (F4,
// or the third button).
#pragma once

#include "gui/widgets/captioned_control.h"

namespace orvo {

// The value that comes with a value item's Activate.
enum class ValueItemRequest : uint32_t { Remove = 0, Follow = 3 };

class CValueItem final : public CCaptionedControl {
 public:
  explicit CValueItem(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnThirdButtonDown(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnFocusOut() override;

 private:
  void OnHoverChanged(const PointerEvent& event) override;
  void Request(ValueItemRequest request);
  bool IsInRemoveBand(const PointerEvent& event) const;
  bool IsOverRemoveIcon(const PointerEvent& event) const;

  CViewNode* removeIcon_;
  ImageId removeImage_{};
  ImageId hoveredRemoveImage_{};
  bool overRemoveIcon_ = false;
};

}  // namespace orvo
