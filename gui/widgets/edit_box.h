// A box into which the user types a number, a string or a password. Enter checks the text and reports it.
#pragma once

#include "gui/text/text_object.h"
#include "gui/widgets/number_range.h"
#include "gui/widgets/responsive_control.h"

namespace orvo {

// A password box reports each character (a char16_t) under its key's action. The receiver refuses it with this, or 0.
inline constexpr char16_t kRejectedCharacter = 0x2000;

// While plus or minus commits a string box, the bit of that key is set: the string's driver then steps the value.
inline constexpr uint32_t kEditBoxPlusKey = 1 << 0;
inline constexpr uint32_t kEditBoxMinusKey = 1 << 1;
uint32_t EditBoxKeyState();

class CEditBox final : public CResponsiveControl {
 public:
  explicit CEditBox(CViewNode* parent);
  ~CEditBox() override;

  // What was typed so far, and what the user sees of it.
  const String& GetEditText() const { return editText_; }
  const String& GetShownText() const { return text_->GetText(); }

  void ApplyProperties(const PropertyList& properties) override;
  // Takes the lengths from the options, so those come first.
  void SetValueType(ValueType type) override;
  void SetData(Bytes data) override;
  CViewNode* GetChildHost() override { return text_->GetNode(); }
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  bool IsPassword() const { return GetValueType() == ValueType::Password; }
  bool IsNumber() const { return IsInteger(GetValueType()); }
  NumberRange Range() const { return {GetValueType(), GetOptions()}; }

  bool Edit(SetupAction action);
  bool Type(SetupAction action);
  std::optional<char16_t> Accept(SetupAction action, char16_t character);
  bool TypeSpace();
  void Erase();
  bool Step(SetupAction action);

  void Commit();
  void CommitPassword();
  void CommitNumber();
  void CommitPendingEdit();
  void ReportText();
  void RestoreText();
  void ShowEditText();

  CTextObject* text_;
  String displayText_;  // of the value as last given or committed
  String editText_;
  size_t minimumLength_ = 0;
  size_t maximumLength_ = 0;
  bool editable_ = false;
  bool autoCommit_ = false;
  bool edited_ = false;
};

// Forgets the key state of the last edit, as at power-on.
void ResetEditBoxState();

}  // namespace orvo
