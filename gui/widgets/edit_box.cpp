// The edit box. A report may hand it a new value or open a dialog that takes its focus, so its state is settled first.
#include "gui/widgets/edit_box.h"

#include "base/state_reset.h"
#include "gui/containers/axis.h"
#include "gui/control/value_text.h"
#include "gui/control/widget_host.h"
#include "gui/embedded/embedded_window.h"

namespace orvo {
namespace {

// Turns keys into changes of editText_, shows that text, masked for a password, and on commit
// checks it before reporting it. displayText_ holds the text that RestoreText goes back to.
// SetValueType has to run before SetData, which uses the maximum length to cut the text and to
// decide whether the box can be edited. A report can call back into the box, so the methods set
// their flags and texts before reporting, or test them again afterwards.
constexpr char16_t kMask = u'*';
constexpr char16_t kFirstPrintable = u' ';

// Shared by all edit boxes, and set only while Step commits a string box.
uint32_t gKeyState = 0;

}  // namespace

uint32_t EditBoxKeyState() { return gKeyState; }

CEditBox::CEditBox(CViewNode* parent) : CResponsiveControl(parent), text_(GetContentNode()->Add<CTextObject>()) {
  text_->SetFontSize(ScaleFont(kDefaultFontSize));
  text_->SetMode(TextMode::OneLineCharacters);
  text_->SetVerticalAlign(VerticalAlign::Top);
  Box().fillColor = GetStyle().fill.normal;
  Box().borderColor = GetStyle().border.normal;
  GetNode()->SetDrawFill(true);
  GetNode()->SetDrawBorder(true);
  GetNode()->SetDrawShadow(true);
}

// Either text may hold a password, so both are overwritten before their memory is given back.
CEditBox::~CEditBox() {
  SecureWipe(editText_);
  SecureWipe(displayText_);
}

void CEditBox::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    // Of the two alignments, an edit box takes the first as the vertical one.
    if (record.id == PropertyId::HorizontalAlign) text_->SetVerticalAlign(record.As<VerticalAlign>());
    if (record.id == PropertyId::TextX) text_->GetNode()->SetX(record.Int());
    if (record.id == PropertyId::AutoCommit) autoCommit_ = record.Flag();
  }
  ApplyFontTo(text_);
  Recolor(text_->GetNode(), GetStyle().text.normal);
  OnWidthChanged();
}

void CEditBox::SetValueType(ValueType type) {
  CControl::SetValueType(type);
  if (GetOptions().style == ValueStyle::None) return;
  // Types that neither branch covers keep a maximum of 0, and SetData then makes the box
  // read-only.
  minimumLength_ = maximumLength_ = 0;
  if (IsNumber()) {
    minimumLength_ = Range().MinimumLength();
    maximumLength_ = Range().MaximumLength();
  } else if (type == ValueType::String || IsPassword()) {
    minimumLength_ = GetOptions().minimumLength;
    maximumLength_ = GetOptions().maximumLength;
  }
}

void CEditBox::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  const bool hasValue = !GetData().empty();
  displayText_ = hasValue ? ValueToText(GetData(), GetValueType(), GetOptions().base).value_or(String()) : String();
  editable_ = hasValue && maximumLength_ != 0;
  edited_ = false;
  RestoreText();
  // Growing would leave copies of a password behind.
  if (IsPassword()) editText_.reserve(maximumLength_);
  // Other boxes show the value in full, even where editText_ was cut: with a maximum of 4,
  // "ABCDEF" is shown whole while "ABCD" is edited.
  IsPassword() ? ShowEditText() : text_->SetText(displayText_);
}

// Relies on SecureWipe leaving the string empty, since the text is appended to it.
void CEditBox::RestoreText() {
  SecureWipe(editText_);
  editText_.append(displayText_, 0, maximumLength_);
}

// Of a text that is too long for the box the end is shown, since that is where the user types.
void CEditBox::ShowEditText() {
  const String shown = IsPassword() ? String(editText_.size(), kMask) : editText_;
  const int room = text_->GetNode()->GetWidth();
  text_->SetText(shown);
  // Drops one more leading character per round: "12345" in a box with room for three becomes
  // "2345", then "345". The last character stays even if it is too wide, and a width of 0 or less
  // cuts nothing.
  for (size_t skipped = 1; room > 0 && skipped < shown.size() && text_->MeasureWidth() > room; ++skipped) {
    text_->SetText(StringView(shown).substr(skipped));
  }
}

void CEditBox::RefreshLook() {
  CControl::RefreshLook();
  const Look look = CurrentLook();
  WearColors(look == Look::HoveredFocused ? Look::Hovered : look, text_->GetNode());
}

// ---- Keys

bool CEditBox::OnKey(SetupAction action) {
  // A key that Edit turns down, such as an arrow, goes on to the base class.
  if (!editable_ || !Edit(action)) return CControl::OnKey(action);
  ShowEditText();
  return true;
}

bool CEditBox::Edit(SetupAction action) {
  switch (action) {
    case SetupAction::Enter: Commit(); return true;
    case SetupAction::Plus:
    case SetupAction::Minus: return Step(action);
    case SetupAction::Backspace: Erase(); return true;
    case SetupAction::Space: return TypeSpace();
    case SetupAction::Left:
    case SetupAction::Right:
    case SetupAction::Up:
    case SetupAction::Down:
    case SetupAction::NextField: return false;
    default: return Type(action);
  }
}

bool CEditBox::Type(SetupAction action) {
  const char16_t character = GetLastKeyChar();
  // In an auto-commit box the first key replaces the old value, so it is taken even when the box
  // is full: with a maximum of 2, typing 7 over "15" gives "7". This is settled before EditBegan
  // is reported, because a new value handed over then would reset edited_.
  const bool startsOver = autoCommit_ && !edited_;
  if (GetLastKeyScanCode() != 0 || character < kFirstPrintable) return false;
  if (editText_.size() >= maximumLength_ && !startsOver) return false;

  Report(WidgetAction::EditBegan);
  if (startsOver) SecureWipe(editText_);
  edited_ = true;
  if (const auto accepted = Accept(action, character)) editText_ += *accepted;
  // A character that Accept refuses still counts as handled and does not go on to the base class.
  return true;
}

std::optional<char16_t> CEditBox::Accept(SetupAction action, char16_t character) {
  if (IsPassword()) {
    // The receiver can change the character through the report, so what stands in the variable
    // afterwards is what gets tested and typed.
    Report(ToWidgetAction(action), EventValue::Of(character));
    if (character == 0 || character == kRejectedCharacter) return std::nullopt;
  }
  if (GetOptions().refusedCharacters.find(character) != StringView::npos) return std::nullopt;
  if (!IsNumber() || IsDigit(character)) return character;
  // Hexadecimal letters are stored in upper case, so a typed "a" becomes "A".
  if (GetOptions().base == DisplayBase::Hexadecimal && HexDigitValue(character)) return UpperCaseAscii(character);
  return std::nullopt;
}

bool CEditBox::TypeSpace() {
  if (GetValueType() != ValueType::String || editText_.size() >= maximumLength_) return false;
  editText_ += u' ';
  edited_ = true;
  return true;
}

void CEditBox::Erase() {
  if (editText_.empty()) return;
  if (!edited_) Report(WidgetAction::EditBegan);
  // Tested again, because the receiver of EditBegan may have handed the box an empty value, and
  // pop_back on an empty string is undefined.
  if (!editText_.empty()) editText_.pop_back();
  edited_ = true;
  if (!IsPassword()) return;
  char16_t character = GetLastKeyChar();
  Report(WidgetAction::Backspace, EventValue::Of(character));
}

bool CEditBox::Step(SetupAction action) {
  const bool up = action == SetupAction::Plus;
  if (IsPassword()) return Type(action);
  // In a string box without auto-commit, plus and minus are ordinary characters to type.
  if (!IsNumber() && !autoCommit_) return Type(SetupAction::Letter);
  if (!IsNumber()) {
    // The state has to surround the commit, since the string's driver reads it during the report.
    // It is cleared right after, so that a later commit by Enter is not taken for a step.
    gKeyState = up ? kEditBoxPlusKey : kEditBoxMinusKey;
    Commit();
    gKeyState = 0;
    return true;
  }

  Report(WidgetAction::EditBegan);
  const NumberRange range = Range();
  const std::optional<uint64_t> value = range.ParseAny(displayText_);
  if (!value) return true;
  const uint64_t stepped = range.StepValue(*value, up);
  // A step that leaves the range changes nothing, yet the key counts as handled.
  if (!range.CheckValueRange(stepped)) return true;
  editText_ = range.Format(stepped);
  if (autoCommit_) Commit();
  return true;
}

// ---- Committing

void CEditBox::Commit() {
  // Cleared before any report: a dialog opened by the receiver takes the focus, and OnFocusOut
  // would otherwise commit the same edit a second time.
  edited_ = false;
  if (IsPassword()) {
    CommitPassword();
  } else if (IsNumber()) {
    CommitNumber();
  } else if (editText_.size() < minimumLength_) {
    // The text stays in the box, to be finished (UEFI 2.10, EFI_IFR_STRING MinSize).
    gWidgetHost.showTextTooShort(GetUserData(), minimumLength_);
    edited_ = true;
  } else {
    displayText_ = editText_;
    ReportText();
  }
  HideEmbeddedWindowAfterEdit();
}

void CEditBox::CommitPassword() {
  GetNode()->DispatchKeyToAncestors(SetupAction::Down);
  if (gWidgetHost.takesPasswordText(GetUserData())) ReportText();
}

void CEditBox::CommitNumber() {
  const NumberRange range = Range();
  // Too few digits are treated like an unreadable number: the host shows the range error and the
  // last accepted text returns.
  const std::optional<uint64_t> typed = editText_.size() >= minimumLength_ ? range.Parse(editText_) : std::nullopt;
  if (!typed) {
    gWidgetHost.showRangeError(GetUserData());
    return RestoreText();
  }
  uint64_t value = range.SnapToStep(*typed);
  // The box shows the number after snapping, which may differ from the one typed.
  editText_ = range.Format(value);
  // Without a receiver displayText_ stays as it was, so RestoreText still leads back to the
  // earlier value.
  if (!HasCallback() || !GetNode()->IsInteractive()) return;
  displayText_ = editText_;
  Report(WidgetAction::Activate, EventValue::Of(value));
}

void CEditBox::ReportText() {
  // Reports a copy, because the receiver may give the box a new value while it still reads this
  // one. The copy may be a password, so it is wiped as well.
  String text = editText_;
  Report(WidgetAction::Activate, EventValue::OfText(text));
  SecureWipe(text);
}

void CEditBox::CommitPendingEdit() {
  // Without the test of edited_, merely passing through an auto-commit box would report its value.
  if (!autoCommit_ || !edited_) return;
  Commit();
  // The commit may have snapped the number or restored the old text, so the box is drawn anew.
  ShowEditText();
}

// ---- Pointer and focus

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsEnabled()) return;
  // Hexadecimal numbers need letters too, so they ask for the text mode.
  const bool digitsOnly = IsNumber() && GetOptions().base != DisplayBase::Hexadecimal;
  ShowEmbeddedWindowForEdit(digitsOnly ? EmbeddedInputMode::Digits : EmbeddedInputMode::Text);
  RefreshLook();
}

void CEditBox::OnPointerUpElsewhere(const PointerEvent&) {
  if (!IsEnabled()) return;
  if (!EmbeddedWindowInUse()) HideEmbeddedWindowAfterEdit();
  CommitPendingEdit();
  RefreshLook();
}

void CEditBox::OnFocusOut() {
  CControl::OnFocusOut();
  // Comes before the pending commit, so a box that was emptied goes back to its old text and does
  // not commit an empty one.
  if (editable_ && editText_.empty()) {
    RestoreText();
    ShowEditText();
  }
  CommitPendingEdit();
  RefreshLook();
  HideEmbeddedWindowAfterEdit();
}

void CEditBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  CViewNode* text = text_->GetNode();
  // Leaves the same space on both sides: with a content 200 wide and the text at 6, the text gets
  // 188. ApplyProperties calls this method because it may have moved the text.
  ResizeAlong(text, Axis::X, GetContentNode()->GetWidth() - 2 * text->GetX());
}

void CEditBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  ResizeAlong(text_->GetNode(), Axis::Y, GetContentNode()->GetHeight());
}

void ResetEditBoxState() { gKeyState = 0; }

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetEditBoxState, [] { return gKeyState == 0; }};

}  // namespace orvo
