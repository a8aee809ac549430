// Lays out and runs the text-entry box.
#include "text/popups/entry_box.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "text/popups/popup_edit.h"
#include "text/screen/console.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

constexpr size_t kLabelGap = 2;
constexpr size_t kBrackets = 2;
constexpr size_t kSideMargin = 4;

// Lets key and timer events through while the box is open, whatever level it was called at.
class ApplicationLevel {
 public:
  ApplicationLevel() : callers_(gBS->RaiseTPL(TPL_HIGH_LEVEL)) { gBS->RestoreTPL(TPL_APPLICATION); }
  ~ApplicationLevel() { gBS->RaiseTPL(callers_); }

 private:
  EFI_TPL callers_;
};

// Label  [text      ], in place of a box of its own.
void DrawEntryField(TextPopupEdit& field) {
  const TextRect& at = field.Bounds();
  const TextAttribute colors = field.Colors();
  const TextAttribute labelColors = field.HasFocus() ? colors | attribute::kWhite : colors;
  const TextAttribute textColors = field.HasFocus() ? attribute::kHighlight : colors;
  DrawAlignedText(0, at.column - kLabelGap, at.row, TextAlignment::Right, field.Title(), labelColors);
  DrawTextAt(at.column, at.row, u"[", labelColors);
  DrawTextAt(at.column + 1, at.row, String(field.MaximumLength(), u' '), textColors);
  DrawTextAt(at.column + 1, at.row, CutToWidth(field.ShownText(), field.MaximumLength()), textColors);
  DrawTextAt(at.Right() - 1, at.row, u"]", labelColors);
}

class EntryBox {
 public:
  EntryBox(EFI_HII_HANDLE strings, StringView title, std::span<TextEntryItem> items, TextEntryValidator* validator)
      : items_(items), validator_(validator) {
    for (const TextEntryItem& item : items) {
      auto& field = *fields_.emplace_back(std::make_unique<TextPopupEdit>(GetHiiString(strings, item.labelToken),
                                                                          item.maximumLength, item.masked != 0));
      field.SetText(item.text);
    }
    frame_.SetTitle(title);
    fits_ = LayOut(GetStringDisplayWidth(title));
  }

  bool Fits() const { return fits_; }

  bool RunTextEntryLoop() {
    const CoveredScreen covered;
    TypingCursor cursor;
    TextActionReader reader;
    while (!accepted_) {
      Draw(cursor);
      ActionRecord action;
      while (!action.IsKey()) action = reader.ReadAction();
      HandleKey(action);
    }
    return *accepted_;
  }

  void CopyTextsToItems() const {
    for (size_t i = 0; i < items_.size(); ++i) {
      const String& text = fields_[i]->Text();
      CopyToField({items_[i].text, text.size() + 1}, text);
    }
  }

 private:
  bool LayOut(size_t titleWidth) {
    size_t labelWidth = 0;
    size_t textWidth = 0;
    for (const auto& field : fields_) {
      labelWidth = std::max(labelWidth, GetStringDisplayWidth(field->Title()));
      textWidth = std::max(textWidth, field->MaximumLength());
    }
    const size_t contentWidth = labelWidth + kLabelGap + textWidth + kBrackets;
    size_t width = contentWidth + 2 * kSideMargin;
    if (titleWidth + kSideMargin > width) width = titleWidth + 2 * kSideMargin;
    const size_t height = fields_.size() + 2;
    frame_.SetDimensions(width, height);
    frame_.Center();

    const TextRect& box = frame_.Bounds();
    for (size_t i = 0; i < fields_.size(); ++i) {
      fields_[i]->SetPosition(box.column + (width - contentWidth) / 2 + labelWidth + kLabelGap, box.row + 1 + i);
      fields_[i]->SetDimensions(fields_[i]->MaximumLength() + kBrackets, 1);
    }
    return width + 2 <= ScreenColumns() && box.height == height;
  }

  void Draw(TypingCursor& cursor) {
    frame_.Draw();
    for (size_t i = 0; i < fields_.size(); ++i) {
      fields_[i]->SetFocus(i == current_);
      fields_[i]->Draw();
    }
    FlushTextScreen();
    const TextPopupEdit& field = *fields_[current_];
    cursor.ShowAt(field.Bounds().column + 1 + field.Text().size(), field.Bounds().row, field.Colors());
  }

  void HandleKey(ActionRecord& action) {
    const size_t last = fields_.size() - 1;
    switch (action.Action()) {
      case SetupAction::Enter:
        if (current_ == last) accepted_ = true;
        [[fallthrough]];
      case SetupAction::Down:
      case SetupAction::NextField: current_ = std::min(current_ + 1, last); break;
      case SetupAction::Up: current_ = Remaining(current_, 1); break;
      case SetupAction::Home: current_ = 0; break;
      case SetupAction::End: current_ = last; break;
      case SetupAction::Escape: accepted_ = false; break;
      default:
        if (action.key.character < u' ' || Allows(action.key.character)) fields_[current_]->HandleAction(action);
    }
  }

  bool Allows(char16_t character) const {
    switch (items_[current_].characterClass) {
      case CharacterClass::Digits: return IsDigit(character);
      case CharacterClass::Letters: return IsLetter(character);
      case CharacterClass::LettersAndDigits: return IsDigit(character) || IsLetter(character);
      case CharacterClass::Validated:
        return !validator_ || validator_(static_cast<uint16_t>(current_), character, fields_[current_]->Text().c_str());
      default: return true;
    }
  }

  std::span<TextEntryItem> items_;
  TextEntryValidator* validator_;
  TextPopup frame_{TextPopup::Layout::Banded};
  std::vector<std::unique_ptr<TextPopupEdit>> fields_;
  bool fits_ = false;
  size_t current_ = 0;
  std::optional<bool> accepted_;
};

}  // namespace

EFI_STATUS ShowTextEntryBox(EFI_HII_HANDLE strings, uint16_t titleToken, std::span<TextEntryItem> items,
                            TextEntryValidator* validator) {
  const std::optional<String> title = strings ? FindHiiString(strings, titleToken) : std::nullopt;
  if (!title) return EFI_UNSUPPORTED;
  if (std::any_of(items.begin(), items.end(), [](auto& item) { return !item.text || item.maximumLength == 0; })) {
    return EFI_INVALID_PARAMETER;
  }
  EntryBox box(strings, *title, items, validator);
  if (!box.Fits()) return EFI_UNSUPPORTED;

  const ApplicationLevel level;
  const auto ownDraw = std::exchange(TextPopupEdit::methods.draw, DrawEntryField);
  const bool accepted = box.RunTextEntryLoop();
  TextPopupEdit::methods.draw = ownDraw;
  if (!accepted) return EFI_ABORTED;
  box.CopyTextsToItems();
  return EFI_SUCCESS;
}

}  // namespace orvo
