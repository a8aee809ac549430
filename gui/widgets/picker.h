// What the date and time pickers share: one line of text that Enter turns into an editor of three fields, each with
// an up and a down button, above a Set and a Cancel button. The editor's parts are made when it first opens: a page
// shows many pickers and opens few.
#pragma once

#include <array>

#include "gui/control/control.h"

namespace orvo {

class CFreePlacementLayout;
class CPushButton;

class CPicker : public CControl {
 public:
  bool IsOpen() const { return open_; }
  // What the closed picker shows.
  const String& GetText() const;

  void ApplyProperties(const PropertyList& properties) override;
  // The value is an EFI_TIME, of which a picker reads and writes only its own three fields.
  void SetData(Bytes data) override;
  void SetState(ControlState state) override;
  CViewNode* GetChildHost() override;
  void RefreshLook() override;

  // The pointer does not open a picker; only the buttons of the editor take clicks.
  void OnClick(const PointerEvent& /*event*/) override {}
  void OnPointerEnter(const PointerEvent& /*event*/) override {}
  void OnPointerLeave(const PointerEvent& /*event*/) override {}
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  static constexpr size_t kFieldCount = 3;
  using FieldValues = std::array<int, kFieldCount>;

  // Stepping past either end leads to the other.
  struct FieldRange {
    int first;
    int last;
  };

  CPicker(CViewNode* parent, Color textColor, const char16_t* lastFieldFormat);

  virtual FieldValues ReadFields(const EFI_TIME& record) const = 0;
  virtual void WriteFields(const FieldValues& values, EFI_TIME& record) const = 0;
  virtual FieldRange RangeOf(size_t field, const FieldValues& values) const = 0;

 private:
  using ButtonRow = std::array<CPushButton*, kFieldCount>;
  // The pictures of the up buttons, the down buttons, Set and Cancel, kept while the editor's parts are not made.
  enum ButtonGroup { kUpButtons, kDownButtons, kSetButton, kCancelButton, kButtonGroups };

  CTextObject* AddText(CViewNode* parent, Color color);
  void MakeEditor();
  void ApplyButtonImages(const PropertyRecord& record);
  void GiveButtonImages();
  void ResolveFieldSize();
  void DressEditor();
  void ArrangePanel();
  void DressButtons();
  void FitToValueText();
  std::array<CViewNode*, kFieldCount> FieldNodes() const;

  void Open();
  void Close();
  void Commit();
  void Cancel();
  void ShowEditor(bool shown);
  bool OnEditorKey(SetupAction action);
  void OnArrowKey(SetupAction action);
  void SelectField(size_t field);
  std::optional<size_t> FocusedField() const;
  void ClampField(size_t field);
  void ClampFields();
  void TypeDigit(size_t field, int digit);
  void StepField(size_t field, int step);
  void ShowField(size_t field);

  const char16_t* lastFieldFormat_;
  CTextObject* valueText_ = nullptr;
  // The editor's look, which its parts take when they are made and follow afterwards.
  Point fieldSize_{};
  int panelWidth_ = 0;
  std::array<PerLook<ImageRef>, kButtonGroups> buttonImages_{};
  CViewNode* panel_ = nullptr;  // null until the editor first opens
  CFreePlacementLayout* layout_ = nullptr;
  ButtonRow upButtons_{};
  ButtonRow downButtons_{};
  std::array<CTextObject*, kFieldCount> fields_{};
  CPushButton* setButton_ = nullptr;
  CPushButton* cancelButton_ = nullptr;
  FieldValues values_{};
  int typedDigits_ = 0;  // into the focused field since it took the keys
  bool open_ = false;
};

}  // namespace orvo
