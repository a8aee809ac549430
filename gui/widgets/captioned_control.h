// What push buttons and value items share: a text with an optional icon, over a picture or a colour for each look.
#pragma once

#include <optional>

#include "gui/text/text_object.h"
#include "gui/widgets/responsive_control.h"

namespace orvo {

enum class IconPlacement : uint8_t { None = 0, Left = 1, Right = 2, Above = 3 };

class CCaptionedControl : public CResponsiveControl {
 public:
  CTextObject* GetTextObject() const { return text_; }
  CViewNode* GetIconNode() const { return icon_; }
  // In full, also when it is shown cut short.
  const String& GetText() const { return caption_; }
  // Shows a text that is not the bound value.
  void SetText(StringView text);

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  CViewNode* GetChildHost() override { return textHost_; }

  void OnHighlightChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CCaptionedControl(CViewNode* parent);

  // `picture` is the node that shows the look's image.
  void WearLook(CViewNode* picture);
  bool IsOnlyHighlighted() const { return IsHighlighted() && ShownLook() == Look::Normal; }
  // Room at the right end that the text leaves free.
  void ReserveRight(int width) { reservedRight_ = width; }

 private:
  void ApplyOwnProperty(const PropertyRecord& record);
  bool HasIcon() const;
  void MeasureCaption();
  void FitCaption(int width, std::optional<int> height = std::nullopt);
  int FrameWidth();
  void LayOutAlone();
  void LayOutBesideIcon();
  void LayOutBelowIcon();

  CViewNode* icon_;
  CViewNode* textHost_;
  CTextObject* text_;
  String caption_;
  IconPlacement placement_ = IconPlacement::None;
  int textWidthLimit_ = 200;
  int fontSize_;
  int textX_ = 0;
  int reservedRight_ = 0;
  bool sizesToText_ = false;
  Color textBackground_ = 0;
  Color focusedTextBackground_ = 0;
};

}  // namespace orvo
