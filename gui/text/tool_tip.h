// The one tooltip of the screen (CRootWindow::GetToolTip): a white box as large as its text.
#pragma once

#include "gui/text/text_object.h"

namespace orvo {

class CToolTip final : public CElement {
 public:
  explicit CToolTip(CViewNode* parent);

  // The text wraps at the width that the box has.
  void SetText(StringView text);
  const String& GetText() const { return text_->GetText(); }

  // Over all pages, at a position on the screen.
  void Show(Point position, int width, StringView text);
  void Hide();

  void OnWidthChanged() override;

 private:
  CTextObject* text_;
};

}  // namespace orvo
