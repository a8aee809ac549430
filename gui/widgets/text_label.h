// Shows the text of its value: prompts, titles, help.
#pragma once

#include "gui/text/text_object.h"
#include "gui/widgets/responsive_control.h"

namespace orvo {

class CTextLabel : public CResponsiveControl {
 public:
  explicit CTextLabel(CViewNode* parent);

  CTextObject* GetTextObject() const { return text_; }
  const String& GetText() const { return text_->GetText(); }

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  CViewNode* GetChildHost() override { return text_->GetNode(); }
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  void ShowText(StringView text);

 private:
  CTextObject* text_;
  int fixedHeight_ = 0;  // the least height while there is a text
};

}  // namespace orvo
