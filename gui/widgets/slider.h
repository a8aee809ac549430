// A round gauge for the values 0 to 900: a face, a scale along an arc, two needles and the value as a text.
#pragma once

#include <array>

#include "gui/control/control.h"

namespace orvo {

class CSlider final : public CControl {
 public:
  explicit CSlider(CViewNode* parent);

  int GetNeedleAngle() const { return needles_[0]->GetRotation(); }
  const String& GetText() const;

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  void SetOptions(ValueOptions options) override;
  CViewNode* GetChildHost() override { return GetNode(); }

  void OnDraw(Canvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void DrawTick(Canvas& canvas, int degrees) const;

  std::array<CViewNode*, 2> needles_;
  CTextObject* text_;
  int startAngle_ = 0;
  int endAngle_ = 0;
  DisplayBase base_ = DisplayBase::SignedDecimal;
};

}  // namespace orvo
