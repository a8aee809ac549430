// The value widget of a choice: it shows the current option, and opens the list of all of them below or above itself.
#pragma once

#include "gui/widgets/option_list.h"
#include "gui/widgets/push_button.h"

namespace orvo {

class CComboBox final : public CResponsiveControl {
 public:
  explicit CComboBox(CViewNode* parent);

  bool IsOpen() const { return open_; }
  COptionList* GetDropDown() const { return dropDown_; }
  CTextObject* GetTextObject() const { return label_; }
  const String& GetText() const { return label_->GetText(); }

  void ApplyProperties(const PropertyList& properties) override;
  void SetValueType(ValueType type) override;
  void SetValueStyle(ValueStyle style) override;
  // The drop-down keeps the options.
  void SetOptions(ValueOptions options) override { dropDown_->SetOptions(std::move(options)); }
  void SetData(Bytes data) override;
  void SetState(ControlState state) override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnFocusOut() override;
  void OnRemoved() override;

 private:
  void ApplyOwnProperty(const PropertyRecord& record);
  void PlaceParts();
  void ShowOption(size_t index);
  void ShowFrame();

  void OnButton();
  void OnDropDown(WidgetAction action, EventValue value);
  void Open();
  void Close();
  int DropDownY() const;

  CTextObject* label_;
  CPushButton* button_;
  COptionList* dropDown_;
  int fontSize_;
  // Colours that the shown option brings along; 0 for the combo's own.
  Color optionColor_ = 0;
  Color optionBackground_ = 0;
  bool showsMarker_ = false;
  bool mayOpenUpwards_ = true;
  bool open_ = false;
};

}  // namespace orvo
