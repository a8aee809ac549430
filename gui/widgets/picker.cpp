// The editor of a picker works on a copy of the three fields; only Set, or Enter, reports them.
#include "gui/widgets/picker.h"

#include "base/format.h"
#include "gui/containers/free_placement_layout.h"
#include "gui/control/value_text.h"
#include "gui/input/focus_manager.h"
#include "gui/theme/palette.h"
#include "gui/theme/styles.h"
#include "gui/view/screen_metrics.h"
#include "gui/widgets/push_button.h"

namespace orvo {
namespace {

constexpr int kInitialTextWidth = 300;
constexpr int kArrowHeight = 24;
constexpr int kDefaultFieldHeight = 30;
constexpr int kAnswerHeight = 32;

// The pictures of one kind of button.
struct ButtonImages {
  ImageProperties normal;
  ImageProperties hovered;
  ImageProperties focused;

  // Whether the record was one of them (a record is one property, so at most one takes it).
  bool Apply(const PropertyRecord& record, PerLook<ImageRef>& images) const {
    return normal.Apply(record, images.normal) || hovered.Apply(record, images.hovered) ||
           focused.Apply(record, images.focused);
  }
};

namespace images {
using enum PropertyId;
constexpr ButtonImages kUp{{UpFile, UpPackage, UpImage},
                           {UpFileHovered, UpPackageHovered, UpImageHovered},
                           {UpFileFocused, UpPackageFocused, UpImageFocused}};
constexpr ButtonImages kDown{{DownFile, DownPackage, DownImage},
                             {DownFileHovered, DownPackageHovered, DownImageHovered},
                             {DownFileFocused, DownPackageFocused, DownImageFocused}};
constexpr ButtonImages kSet{{SetFile, SetPackage, SetImage},
                            {SetFileHovered, SetPackageHovered, SetImageHovered},
                            {SetFileFocused, SetPackageFocused, SetImageFocused}};
constexpr ButtonImages kCancel{{CancelFile, CancelPackage, CancelImage},
                               {CancelFileHovered, CancelPackageHovered, CancelImageHovered},
                               {CancelFileFocused, CancelPackageFocused, CancelImageFocused}};
}  // namespace images

EFI_TIME RecordOf(const Bytes& data) {
  EFI_TIME record{};
  CopyBytes(AsMutableBytes(record), data);
  return record;
}

}  // namespace

CPicker::CPicker(CViewNode* parent, Color textColor, const char16_t* lastFieldFormat)
    : CControl(parent), lastFieldFormat_(lastFieldFormat) {
  valueText_ = AddText(GetContentNode(), textColor);
  valueText_->GetNode()->SetAutoHeight(true);
  valueText_->GetNode()->SetWidth(kInitialTextWidth);
}

// The parts take the look that the properties have given the picker so far, as if they had been there all along.
void CPicker::MakeEditor() {
  if (panel_) return;
  // The layout flows the parts in the order in which they are made.
  panel_ = GetContentNode()->AddNode();
  layout_ = panel_->SetLayout<CFreePlacementLayout>();
  for (size_t i = 0; i < kFieldCount; ++i) upButtons_[i] = AddInnerButton(panel_, [this, i] { StepField(i, 1); });
  for (CTextObject*& field : fields_) field = AddText(panel_, GetStyle().text.normal);
  for (size_t i = 0; i < kFieldCount; ++i) downButtons_[i] = AddInnerButton(panel_, [this, i] { StepField(i, -1); });
  setButton_ = AddInnerButton(panel_, [this] { Commit(); });
  cancelButton_ = AddInnerButton(panel_, [this] { Cancel(); });
  for (CPushButton* button : {setButton_, cancelButton_}) button->ApplyProperties(BuildPropertyList(style::kButton));
  panel_->SetVisible(false);
  GiveButtonImages();
  panel_->SetWidth(panelWidth_);
  DressEditor();
  RefreshLook();
}

CTextObject* CPicker::AddText(CViewNode* parent, Color color) {
  auto* text = parent->Add<CTextObject>();
  text->SetFontSize(ScaleFont(kDefaultFontSize));
  text->SetHorizontalAlign(TextAlign::Center);
  text->SetMode(TextMode::OneLineCharacters);
  text->GetNode()->SetTextColor(color);
  return text;
}

const String& CPicker::GetText() const { return valueText_->GetText(); }

CViewNode* CPicker::GetChildHost() { return valueText_->GetNode(); }

std::array<CViewNode*, CPicker::kFieldCount> CPicker::FieldNodes() const {
  return {fields_[0]->GetNode(), fields_[1]->GetNode(), fields_[2]->GetNode()};
}

// ---- Properties and size

void CPicker::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::HorizontalAlign) valueText_->SetHorizontalAlign(record.As<TextAlign>());
    if (record.id == PropertyId::TextX) valueText_->GetNode()->SetX(record.Int());
    if (record.id == PropertyId::RightInset) valueText_->SetRightInset(record.Int());
    if (record.id == PropertyId::FieldWidth) fieldSize_.x = record.Int();
    if (record.id == PropertyId::FieldHeight) fieldSize_.y = record.Int();
    ApplyButtonImages(record);
  }
  ApplyFontTo(valueText_);
  valueText_->GetNode()->SetBackgroundColor(GetStyle().background.normal);
  OnWidthChanged();
  ResolveFieldSize();
  if (panel_) DressEditor();
  OnHeightChanged();
}

void CPicker::ApplyButtonImages(const PropertyRecord& record) {
  const bool applied = images::kUp.Apply(record, buttonImages_[kUpButtons]) ||
                       images::kDown.Apply(record, buttonImages_[kDownButtons]) ||
                       images::kSet.Apply(record, buttonImages_[kSetButton]) ||
                       images::kCancel.Apply(record, buttonImages_[kCancelButton]);
  if (applied && panel_) GiveButtonImages();
}

void CPicker::GiveButtonImages() {
  for (CPushButton* button : upButtons_) button->GetStyle().image = buttonImages_[kUpButtons];
  for (CPushButton* button : downButtons_) button->GetStyle().image = buttonImages_[kDownButtons];
  setButton_->GetStyle().image = buttonImages_[kSetButton];
  cancelButton_->GetStyle().image = buttonImages_[kCancelButton];
}

// Fields without a size of their own share the width; the first size found stays theirs.
void CPicker::ResolveFieldSize() {
  const LayoutGaps gaps = LayoutGaps::Scaled(GetStyle().layout);
  const int between = (static_cast<int>(kFieldCount) - 1) * gaps.spacing.x;
  if (fieldSize_.x <= 0) fieldSize_.x = (panelWidth_ - 2 * gaps.margin.x - between) / static_cast<int>(kFieldCount);
  if (fieldSize_.y <= 0) fieldSize_.y = ScaleY(kDefaultFieldHeight);
}

void CPicker::DressEditor() {
  for (CTextObject* field : fields_) {
    ApplyFontTo(field);
    field->GetNode()->SetBackgroundColor(GetStyle().background.normal);
  }
  ArrangePanel();
  DressButtons();
}

// Set and Cancel share the width of the fields.
void CPicker::ArrangePanel() {
  const LayoutGaps gaps = layout_->gaps = LayoutGaps::Scaled(GetStyle().layout);
  constexpr int kColumns = kFieldCount;
  const int between = (kColumns - 1) * gaps.spacing.x;
  for (size_t i = 0; i < kFieldCount; ++i) {
    upButtons_[i]->GetNode()->SetSize(fieldSize_.x, ScaleY(kArrowHeight));
    fields_[i]->GetNode()->SetSize(fieldSize_.x, fieldSize_.y);
    downButtons_[i]->GetNode()->SetSize(fieldSize_.x, ScaleY(kArrowHeight));
  }
  const int answerWidth = (kColumns * fieldSize_.x + between - gaps.spacing.x) / 2;
  for (CPushButton* button : {setButton_, cancelButton_})
    button->GetNode()->SetSize(answerWidth, ScaleY(kAnswerHeight));
}

void CPicker::DressButtons() {
  for (CPushButton* button : {setButton_, cancelButton_}) {
    ControlStyle& style = button->GetStyle();
    style.text = GetStyle().text;
    style.background.normal = GetStyle().background.normal;
    style.fontKey = GetStyle().fontKey;
    if (GetStyle().fontSize != 0) style.fontSize = GetStyle().fontSize;
    button->ApplyProperties({});
  }
  setButton_->SetText(u"Set");
  cancelButton_->SetText(u"Cancel");
}

void CPicker::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (!GetData().empty()) valueText_->SetText(ValueToText(GetData(), GetValueType()).value_or(String()));
  if (!open_) FitToValueText();
}

void CPicker::FitToValueText() {
  const CViewNode* text = valueText_->GetNode();
  const bool empty = GetText().empty();
  if (text->GetAutoHeight()) GetNode()->SetHeight(empty ? 0 : text->GetHeight() + 2 * Box().paddingY);
  if (text->GetAutoWidth()) GetNode()->SetWidth(empty ? 0 : text->GetWidth() + 2 * Box().paddingX);
}

void CPicker::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (valueText_->GetNode()->GetAutoWidth()) return;
  valueText_->GetNode()->SetWidth(GetContentNode()->GetWidth());
  panelWidth_ = GetContentNode()->GetWidth();
  if (panel_) panel_->SetWidth(panelWidth_);
}

void CPicker::OnHeightChanged() {
  CControl::OnHeightChanged();
  if (!valueText_->GetNode()->GetAutoHeight()) valueText_->GetNode()->SetHeight(GetContentNode()->GetHeight());
}

// ---- Looks

void CPicker::SetState(ControlState state) {
  if (open_ && state != ControlState::Normal) Close();
  CControl::SetState(state);
  RefreshLook();
}

void CPicker::RefreshLook() {
  if (open_) return;
  const PerLook<Color>& colors = GetStyle().text;
  const Color color = colors[CurrentLook()] != 0 ? colors[CurrentLook()] : colors.normal;
  Recolor(valueText_->GetNode(), color);
  if (!panel_) return;
  for (CViewNode* field : FieldNodes()) Recolor(field, color);
}

void CPicker::OnFocusIn() {
  CControl::OnFocusIn();
  RefreshLook();
}

void CPicker::OnFocusOut() {
  CControl::OnFocusOut();
  RefreshLook();
}

// ---- The editor

void CPicker::ShowEditor(bool shown) {
  MakeEditor();
  open_ = shown;
  for (CViewNode* part : panel_->Children()) {
    if (CControl* button = part->GetControl()) button->SetState(shown ? ControlState::Normal : ControlState::Hidden);
  }
  panel_->SetVisible(shown);
  valueText_->GetNode()->SetVisible(!shown);
}

void CPicker::Open() {
  ShowEditor(true);
  Report(WidgetAction::Tick, static_cast<uint32_t>(LiveRefresh::Off));
  panel_->SetHeight(layout_->Extent());
  GetNode()->SetHeight(panel_->GetHeight() + 2 * Box().paddingY);

  values_ = ReadFields(RecordOf(GetData()));
  for (size_t field = 0; field < kFieldCount; ++field) ShowField(field);
  CFocusManager::Instance().InsertAfter(GetNode(), FieldNodes());
  SelectField(0);
}

void CPicker::Close() {
  if (!open_) return;
  ShowEditor(false);
  FitToValueText();  // back to its one line
  CFocusManager::Instance().SetFocus(GetNode());
  CFocusManager::Instance().RemoveEntries(FieldNodes());
  Report(WidgetAction::Tick, static_cast<uint32_t>(LiveRefresh::On));
}

void CPicker::Commit() {
  ClampFields();
  EFI_TIME record = RecordOf(GetData());
  WriteFields(values_, record);
  CControl::SetData(ValueBytes(record));
  Report(WidgetAction::Activate, EventValue::Of(record));
  Close();
}

void CPicker::Cancel() {
  Report(WidgetAction::Activate);
  Close();
}

// The field that takes the keys wears the focus fill, so that it stands out from the other two at a glance.
void CPicker::SelectField(size_t selected) {
  ClampFields();
  for (size_t field = 0; field < kFieldCount; ++field) {
    CViewNode* node = fields_[field]->GetNode();
    node->SetShadow(field == selected);
    node->SetBackgroundColor(field == selected ? palette::kAccentFill : GetStyle().background.normal);
    Recolor(node, field == selected ? palette::kText : GetStyle().text.normal);
  }
  typedDigits_ = 0;
  CFocusManager::Instance().SetFocus(fields_[selected]->GetNode());
}

std::optional<size_t> CPicker::FocusedField() const {
  const auto nodes = FieldNodes();
  const auto found = std::find(nodes.begin(), nodes.end(), CFocusManager::Instance().GetFocusedNode());
  return found == nodes.end() ? std::nullopt : std::optional<size_t>(found - nodes.begin());
}

void CPicker::ClampField(size_t field) {
  const auto [first, last] = RangeOf(field, values_);
  const int clamped = std::clamp(values_[field], first, last);
  if (clamped == values_[field]) return;
  values_[field] = clamped;
  ShowField(field);
}

// The day's range depends on the month and the year, which come after it.
void CPicker::ClampFields() {
  for (size_t field = kFieldCount; field-- > 0;) ClampField(field);
}

// Digits fill a field from the left, as many as its largest value has; then the next field takes the keys.
void CPicker::TypeDigit(size_t field, int digit) {
  int& value = values_[field];
  value = typedDigits_ == 0 ? digit : value * 10 + digit;
  ShowField(field);
  int width = 1;
  for (int last = RangeOf(field, values_).last; last >= 10; last /= 10) ++width;
  if (++typedDigits_ < width) return;
  if (field + 1 < kFieldCount) return SelectField(field + 1);
  ClampField(field);
  typedDigits_ = 0;
}

void CPicker::StepField(size_t field, int step) {
  const auto [first, last] = RangeOf(field, values_);
  int& value = values_[field];
  if (step > 0) {
    value = value >= last ? first : value + 1;
  } else {
    value = value <= first ? last : value - 1;
  }
  ShowField(field);
}

void CPicker::ShowField(size_t field) {
  fields_[field]->SetText(Format(field + 1 == kFieldCount ? lastFieldFormat_ : u"%02d", values_[field]));
}

void CPicker::OnPointerUpElsewhere(const PointerEvent& event) {
  if (IsEnabled() && event.hit && !event.hit->IsInside(GetNode())) Close();
}

bool CPicker::OnKey(SetupAction action) {
  if (open_) return OnEditorKey(action);
  if (action != SetupAction::Enter) return CControl::OnKey(action);
  if (IsEnabled()) Open();
  return open_;
}

bool CPicker::OnEditorKey(SetupAction action) {
  switch (action) {
    case SetupAction::Enter: Commit(); return true;
    case SetupAction::Escape: Close(); return true;
    case SetupAction::Left:
    case SetupAction::Right:
    case SetupAction::Up:
    case SetupAction::Down: OnArrowKey(action); return true;
    case SetupAction::Digit:
      if (const std::optional<size_t> field = FocusedField()) TypeDigit(*field, GetLastKeyChar() - u'0');
      return true;
    default: return false;
  }
}

void CPicker::OnArrowKey(SetupAction action) {
  const std::optional<size_t> field = FocusedField();
  if (!field) {
    // The focus was away, and came back to the picker itself.
    CFocusManager::Instance().InsertAfter(GetNode(), FieldNodes());
    return SelectField(0);
  }
  if (action == SetupAction::Up || action == SetupAction::Down) {
    ClampField(*field);
    typedDigits_ = 0;
    return StepField(*field, action == SetupAction::Up ? 1 : -1);
  }
  SelectField((*field + (action == SetupAction::Right ? 1 : kFieldCount - 1)) % kFieldCount);
}

}  // namespace orvo
