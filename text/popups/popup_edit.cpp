// Typing into a pop-up.
#include "text/popups/popup_edit.h"

#include <algorithm>

#include "engine/hooks/hooks.h"
#include "text/screen/console.h"
#include "text/screen/metrics.h"
#include "text/screen/wrapping.h"

namespace orvo {
namespace {

constexpr size_t kSidePadding = 4;  // The frame and a blank, on both sides.
constexpr size_t kSpareColumns = 10;

}  // namespace

constinit TextMethodTable<TextPopupEdit> TextPopupEdit::methods = {
    [](TextPopupEdit& edit) { edit.DrawBox(); },
    [](TextPopupEdit& edit, ActionRecord& action) { return edit.Edit(action); },
};

TextPopupEdit::TextPopupEdit(StringView title, size_t maximumLength, bool masked)
    : maximumLength_(maximumLength), masked_(masked) {
  // Neither text ever moves, so wiping the two is enough.
  text_.reserve(maximumLength);
  earlierText_.reserve(maximumLength);
  SetTitle(title);

  const size_t widest = std::max(Remaining(ScreenColumns(), kSpareColumns), kSidePadding + 1);
  const size_t width = std::min(std::max(GetStringDisplayWidth(title), maximumLength) + kSidePadding, widest);
  titleRows_ = std::max<size_t>(WrapText(title, width - kSidePadding).size(), 1);
  SetDimensions(width, titleRows_ + maximumLength / (width - 2) + 2);
}

TextPopupEdit::~TextPopupEdit() {
  SecureWipe(text_);
  SecureWipe(earlierText_);
}

bool TextPopupEdit::SetFocus(bool focused) {
  focused_ = focused;
  return true;
}

TextRect TextPopupEdit::TextArea() const {
  return {bounds_.column + 1, bounds_.row + titleRows_, bounds_.width - 2, Remaining(bounds_.height, titleRows_ + 1)};
}

void TextPopupEdit::DrawBox() {
  Center();
  DrawShadowedBox(bounds_, Colors(), true, true);
  DrawWrappedText({bounds_.column + 2, bounds_.row, bounds_.width - kSidePadding, titleRows_}, title_);

  const TextRect area = TextArea();
  const String shown = ShownText();
  StringView rest = shown;
  for (size_t row = area.row; row < area.Bottom(); ++row) {
    const StringView line = CutToWidth(rest, area.width);
    DrawTextAt(area.column, row, line);
    rest.remove_prefix(line.size());
  }
  MarkRowsDirty(bounds_.row, bounds_.Bottom());
}

void TextPopupEdit::BeginEditing() {
  if (!editing_) earlierText_.assign(text_);
  editing_ = true;
}

void TextPopupEdit::Type(const KeyEvent& key) {
  const bool isCharacter = key.character >= u' ' && (!masked_ || key.character <= u'~');
  if (isCharacter && text_.size() < maximumLength_) {
    BeginEditing();
    text_ += key.character;
    return;
  }
  const bool isSilent = key.character == 0 && (key.scanCode == SCAN_NULL || IsLockKey(key));
  if (!isSilent) CallHook(kHookInvalidKey);
}

bool TextPopupEdit::Edit(ActionRecord& action) {
  if (!action.IsKey() && !action.IsPointer()) return false;
  SetupAction meaning = action.Action();
  const bool isClick = meaning == SetupAction::PointerClick || meaning == SetupAction::Enter;
  if (action.IsPointer() && isClick && !action.IsPointerIn(bounds_)) meaning = SetupAction::Escape;

  switch (meaning) {
    case SetupAction::Left:
    case SetupAction::Right:
    case SetupAction::Up:
    case SetupAction::Down:
    case SetupAction::NextField: break;
    case SetupAction::Enter:
      outcome_ = Outcome::Accepted;
      editing_ = false;
      break;
    case SetupAction::Escape:
      if (editing_) text_.assign(earlierText_);
      outcome_ = Outcome::Cancelled;
      editing_ = false;
      break;
    case SetupAction::Backspace:
      if (text_.empty()) break;
      BeginEditing();
      text_.pop_back();
      break;
    default:
      if (action.IsKey()) Type(action.key);
  }
  return true;
}

bool TextPopupEdit::RunModally() {
  const CoveredScreen covered;
  TypingCursor cursor;
  TextActionReader reader;
  outcome_ = Outcome::Open;
  while (outcome_ == Outcome::Open) {
    Draw();
    FlushTextScreen();
    const TextRect area = TextArea();
    const size_t used = GetStringDisplayWidth(ShownText());
    cursor.ShowAt(area.column + used % area.width, area.row + used / area.width, Colors());
    ActionRecord action;
    while (!HandleAction(action)) action = reader.ReadAction();
  }
  return outcome_ == Outcome::Accepted;
}

}  // namespace orvo
