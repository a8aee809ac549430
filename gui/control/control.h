// The base of every control and container that a page layout can name. It adds to a widget the item and value that it
// is bound to, the callback through which it reports, a state, colours and pictures for each look, and properties.
#pragma once

#include "base/bytes.h"
#include "gui/control/properties.h"
#include "gui/control/value.h"
#include "gui/control/widget.h"
#include "gui/control/widget_event.h"
#include "gui/text/font_table.h"

namespace orvo {

class CTextObject;

enum class ControlState : uint8_t { Normal = 0, Disabled = 1, Hidden = 2 };

// In layout units: a container scales them when it hands them to its layout manager.
struct LayoutParameters {
  int orientation = -1;  // 0 a vertical list, 1 a horizontal strip
  int extraExtent = 0;
  int marginX = 0;
  int marginY = 0;
  int spacingX = 0;
  int spacingY = 0;
  int listStart = 0;
  int listSpacing = 0;
};

// What the common properties set. A colour of 0 mostly means "keep the one you have".
struct ControlStyle {
  PerLook<Color> text{.normal = 0xFF404040};
  PerLook<Color> background;
  PerLook<Color> border{.normal = kOpaqueWhite, .focused = 0xFFF2B700, .hovered = 0xFFF2B700};
  PerLook<Color> fill{.normal = 0x33FFFFFF, .focused = 0x33FFFFFF, .disabled = 0x0CFFFFFF, .hovered = 0x33FFFFFF};
  Color highlightedText = 0;
  PerLook<ImageRef> image;
  PerLook<ImageRef> icon;
  FontKey fontKey;
  int fontSize = 0;  // 0 keeps the text object's
  LayoutParameters layout;
};

enum class ScrollEdge {
  Start = 1,  // the child ends up at the top or left of the viewport
  End = 2,
};

class CControl : public CWidget, protected CAnimationClient {
 public:
  explicit CControl(CViewNode* parent);

  // ---- Binding

  // An override calls this first, then looks through the list for its own properties.
  virtual void ApplyProperties(const PropertyList& properties);
  ControlStyle& GetStyle() { return style_; }
  const ControlStyle& GetStyle() const { return style_; }

  void SetUserData(BoundItem* item) { item_ = item; }
  BoundItem* GetUserData() const { return item_; }
  void SetCallback(WidgetCallback callback) { callback_ = std::move(callback); }
  // Binds a control that is part of another one: it counts as bound although it has no item.
  void BindAsPart(std::function<void(WidgetAction, EventValue)> handler);

  virtual void SetValueType(ValueType type) { valueType_ = type; }
  ValueType GetValueType() const { return valueType_; }
  virtual void SetValueStyle(ValueStyle style) { valueStyle_ = style; }
  // Empty for no value.
  virtual void SetData(Bytes data) { data_ = std::move(data); }
  const Bytes& GetData() const { return data_; }
  virtual void SetOptions(ValueOptions options) { options_ = std::move(options); }
  const ValueOptions& GetOptions() const { return options_; }

  // Shows or hides and enables or disables the node. It does not refresh the look.
  virtual void SetState(ControlState state);
  ControlState GetState() const { return state_; }
  bool IsEnabled() const { return state_ == ControlState::Normal; }
  virtual void SetInteractive(bool interactive) { GetNode()->SetInteractive(interactive); }
  // Gives an interactive control an entry in the focus list, which is active while the control is enabled.
  virtual void UpdateFocusRegistration();

  // The node under which child widgets go; null for a control that takes none.
  virtual CViewNode* GetChildHost() { return nullptr; }
  virtual void Activate() {}

  // ---- Looks

  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  bool IsHighlighted() const { return highlighted_; }
  // Buttons, switches and check boxes wear their disabled look while this is set, but still work.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // From the state, the pointer and the focus.
  Look CurrentLook() const;
  // Takes the border and fill colours of the current look. Derived classes call it from their handlers.
  virtual void RefreshLook();

  // ---- Events. Those of the pointer and the focus keep the flags and tell the enclosing container.

  CControl* AsControl() override { return this; }
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // Navigation keys become notices to the enclosing container.
  bool OnKey(SetupAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  // Passes ShowFocusedItem, FocusEntered and FocusLeft on.
  void OnNotify(Notice notice) override;
  void OnHighlightChanged() override;
  // Unbinds the control, so that it never reports again.
  void OnRemoved() override;

 protected:
  bool HasCallback() const { return static_cast<bool>(callback_); }
  // It has a callback, and an item or an owner (BindAsPart).
  bool IsBound() const { return HasCallback() && (item_ != nullptr || isPart_); }
  // It is bound and interactive.
  bool CanReport() const { return IsBound() && GetNode()->IsInteractive(); }
  // Calls the callback, if there is one. The receiver may give the control new data, or remove it.
  void Report(WidgetAction action, EventValue value = {});
  void Report(WidgetAction action, uint32_t number) { Report(action, EventValue::Of(number)); }

  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetFocused(bool focused) { focused_ = focused; }
  // Hands the control's font and font size, where they are set, to one of its texts.
  void ApplyFontTo(CTextObject* text) const;

  static char16_t GetLastKeyChar() { return GetLastKeyEvent().character; }
  static uint16_t GetLastKeyScanCode() { return GetLastKeyEvent().scanCode; }
  static const KeyEvent& GetLastKeyEvent();

  // For a container that gets FocusEntered: remembers through which child the focus came, and passes the notice on.
  void RecordFocusPath();

  // Moves `content` so that `child` lies `margin` inside one edge of `viewport`: over 100 ms, or at once.
  void AnimateIntoView(CViewNode* content, const CViewNode* child, const CViewNode* viewport, int margin, Axis axis,
                       ScrollEdge edge);
  void SnapIntoView(CViewNode* content, const CViewNode* child, const CViewNode* viewport, int margin, ScrollEdge edge);
  // Moves a node of this control to a position with the control's animator.
  void AnimateTo(CViewNode* node, Point position);
  CAnimator& GetAnimator() { return animator_; }
  void OnAnimationStep(double t) override;

 private:
  void ApplyProperty(const PropertyRecord& record);
  void ApplyTabledProperty(const PropertyRecord& record);
  void ShowPointerHand(bool hand);

  ControlStyle style_;
  ControlState state_ = ControlState::Normal;
  bool hovered_ = false;
  bool focused_ = false;
  bool highlighted_ = false;
  bool pressed_ = false;
  bool isPart_ = false;

  BoundItem* item_ = nullptr;
  WidgetCallback callback_;
  ValueType valueType_ = ValueType::None;
  ValueStyle valueStyle_ = ValueStyle::None;
  Bytes data_;
  ValueOptions options_;

  CAnimator animator_{this};
  CViewNode* animatedNode_ = nullptr;
  Point animationStart_;
  Point animationEnd_;
};

}  // namespace orvo
