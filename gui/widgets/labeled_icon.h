// An image view with a short text over its picture, centred unless the sheet places it.
#pragma once

#include "gui/text/text_object.h"
#include "gui/widgets/image_view.h"

namespace orvo {

class CLabeledIcon final : public CImageView {
 public:
  explicit CLabeledIcon(CViewNode* parent);

  const String& GetText() const { return label_->GetText(); }

  void ApplyProperties(const PropertyList& properties) override;
  // The bytes of a text, whatever the value type.
  void SetData(Bytes data) override;

 private:
  static constexpr Point kCentred{-1, -1};

  CTextObject* label_;
  Point labelPosition_ = kCentred;
};

}  // namespace orvo
