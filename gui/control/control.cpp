// What all controls have in common: properties, looks, reports, and the notices to their containers.
#include "gui/control/control.h"

#include "gui/input/input_manager.h"
#include "gui/text/text_object.h"
#include "gui/view/root_window.h"

namespace orvo {
namespace {

constexpr BoxStyle kControlBox{
    .paddingX = 0, .paddingY = 0, .fillColor = 0, .borderColor = 0, .cornerRadius = 0, .shadowSize = 3};

constexpr std::pair<SetupAction, Notice> kNavigationKeys[] = {
    {SetupAction::Left, Notice::MoveLeft},       {SetupAction::Right, Notice::MoveRight},
    {SetupAction::Up, Notice::MoveUp},           {SetupAction::Down, Notice::MoveDown},
    {SetupAction::PageUp, Notice::PageUp},       {SetupAction::PageDown, Notice::PageDown},
    {SetupAction::NextField, Notice::NextField}, {SetupAction::Home, Notice::MoveToFirst},
    {SetupAction::End, Notice::MoveToLast},
};

constexpr std::pair<PropertyId, int LayoutParameters::*> kLayoutProperties[] = {
    {PropertyId::Orientation, &LayoutParameters::orientation},
    {PropertyId::ExtraExtent, &LayoutParameters::extraExtent},
    {PropertyId::LayoutMarginX, &LayoutParameters::marginX},
    {PropertyId::LayoutMarginY, &LayoutParameters::marginY},
    {PropertyId::LayoutSpacingX, &LayoutParameters::spacingX},
    {PropertyId::LayoutSpacingY, &LayoutParameters::spacingY},
    {PropertyId::ListStart, &LayoutParameters::listStart},
    {PropertyId::ListSpacing, &LayoutParameters::listSpacing},
};

constexpr std::pair<PropertyId, void (CViewNode::*)(bool)> kNodeFlagProperties[] = {
    {PropertyId::AutoHeight, &CViewNode::SetAutoHeight}, {PropertyId::AutoWidth, &CViewNode::SetAutoWidth},
    {PropertyId::AutoSize, &CViewNode::SetAutoSize},     {PropertyId::Interactive, &CViewNode::SetInteractive},
    {PropertyId::DrawFill, &CViewNode::SetDrawFill},     {PropertyId::DrawBorder, &CViewNode::SetDrawBorder},
    {PropertyId::DrawShadow, &CViewNode::SetDrawShadow}, {PropertyId::TracksHighlight, &CViewNode::SetTracksHighlight},
};

// Where `content` must go for `child` to lie `margin` inside one edge of `viewport`.
Point PositionInView(const CViewNode* content, const CViewNode* child, const CViewNode* viewport, int margin, Axis axis,
                     ScrollEdge edge) {
  const Rect shown = child->GetBounds(), view = viewport->GetBounds().Grown(-margin);
  const bool atStart = edge == ScrollEdge::Start;
  Point position{content->GetX(), content->GetY()};
  if (axis != Axis::Y) position.x += atStart ? view.left - shown.left : view.right - shown.right;
  if (axis != Axis::X) position.y += atStart ? view.top - shown.top : view.bottom - shown.bottom;
  return position;
}

}  // namespace

String EventValue::AsText() const { return LoadString(bytes_); }

CControl::CControl(CViewNode* parent) : CWidget(parent) {
  Box() = kControlBox;
  GetContentNode()->SetPosition(0, 0);
  CViewNode* node = GetNode();
  node->SetAcceptsPointer(true);
  node->SetDrawFill(false);
  node->SetDrawBorder(false);
}

void CControl::ApplyProperties(const PropertyList& properties) {
  for (const PropertyRecord& record : properties) ApplyProperty(record);
}

void CControl::ApplyProperty(const PropertyRecord& record) {
  CViewNode* node = GetNode();
  CViewNode* content = GetContentNode();
  switch (record.id) {
    case PropertyId::X: return node->SetX(record.Int());
    case PropertyId::Y: return node->SetY(record.Int());
    case PropertyId::Width: return node->SetWidth(record.Int());
    case PropertyId::Height: return node->SetHeight(record.Int());
    case PropertyId::MarginX:
      node->SetMarginX(record.Int());
      content->SetMarginX(record.Int());
      return content->SetX(record.Int());
    case PropertyId::MarginY:
      node->SetMarginY(record.Int());
      content->SetMarginY(record.Int());
      return content->SetY(record.Int());
    case PropertyId::Alpha: return node->SetAlpha(record.As<uint8_t>());
    case PropertyId::TextColor: style_.text.normal = record.Argb(); return node->SetTextColor(record.Argb());
    case PropertyId::Background:
      style_.background.normal = record.Argb();
      return node->SetBackgroundColor(record.Argb());
    case PropertyId::TextColorHighlighted: style_.highlightedText = record.Argb(); return;
    case PropertyId::FontKey: style_.fontKey = record.Guid(); return;
    case PropertyId::FontSize: style_.fontSize = record.Int(); return;
    default: return ApplyTabledProperty(record);
  }
}

void CControl::ApplyTabledProperty(const PropertyRecord& record) {
  for (const auto& [id, setFlag] : kNodeFlagProperties) {
    if (record.id == id) return (GetNode()->*setFlag)(record.Flag());
  }
  for (const auto& [id, parameter] : kLayoutProperties) {
    if (record.id == id) style_.layout.*parameter = record.Int();
  }
  for (const Look look : kAllLooks) {
    using namespace look_property;
    if (record.id == kText[look]) style_.text[look] = record.Argb();
    if (record.id == kBackground[look]) style_.background[look] = record.Argb();
    if (record.id == kBorder[look]) style_.border[look] = record.Argb();
    if (record.id == kFill[look]) style_.fill[look] = record.Argb();
    ImageProperties{None, kIconPackage[look], kIcon[look]}.Apply(record, style_.icon[look]);
    ImageRef& image = style_.image[look];
    const bool isImage = ImageProperties{kImageFile[look], kImagePackage[look], kImage[look]}.Apply(record, image);
    // The other looks' pictures are loaded when they are first shown.
    if (isImage && look == Look::Normal && image.IsSet()) GetNode()->SetImage(image);
  }
}

void CControl::ApplyFontTo(CTextObject* text) const {
  if (style_.fontKey) text->SetFontKey(style_.fontKey);
  if (style_.fontSize != 0) text->SetFontSize(style_.fontSize);
}

void CControl::BindAsPart(std::function<void(WidgetAction, EventValue)> handler) {
  isPart_ = true;
  callback_ = [handler = std::move(handler)](BoundItem*, WidgetAction action, EventValue value) {
    handler(action, value);
  };
}

void CControl::Report(WidgetAction action, EventValue value) {
  // A copy, because the receiver may replace the callback.
  if (const WidgetCallback callback = callback_) callback(item_, action, value);
}

void CControl::OnRemoved() {
  CWidget::OnRemoved();
  if (hovered_) ShowPointerHand(false);
  animator_.Stop();
  callback_ = nullptr;
  item_ = nullptr;
}

void CControl::SetState(ControlState state) {
  state_ = state;
  GetNode()->SetVisible(state != ControlState::Hidden);
  GetNode()->SetEnabled(IsEnabled());
}

void CControl::UpdateFocusRegistration() {
  if (GetNode()->IsInteractive()) CInputManager::Instance().AddFocusable(GetNode(), IsEnabled());
}

Look CControl::CurrentLook() const {
  if (state_ == ControlState::Disabled) return Look::Disabled;
  if (hovered_) return focused_ ? Look::HoveredFocused : Look::Hovered;
  return focused_ ? Look::Focused : Look::Normal;
}

void CControl::RefreshLook() {
  const auto take = [this](Color& current, Color wanted) {
    if (wanted != 0 && std::exchange(current, wanted) != wanted) GetNode()->Invalidate();
  };
  take(Box().borderColor, style_.border[CurrentLook()]);
  take(Box().fillColor, style_.fill[CurrentLook()]);
}

void CControl::ShowPointerHand(bool hand) {
  if (CanReport()) CRootWindow::Instance().SetPointerShape(hand ? PointerShape::Hand : PointerShape::Arrow);
}

void CControl::OnPointerEnter(const PointerEvent& /*event*/) {
  if (std::exchange(hovered_, true)) return;
  GetNode()->NotifyOwnerAncestor(Notice::PointerEntered);
  ShowPointerHand(true);
}

void CControl::OnPointerLeave(const PointerEvent& /*event*/) {
  hovered_ = false;
  GetNode()->NotifyOwnerAncestor(Notice::PointerLeft);
  ShowPointerHand(false);
}

bool CControl::OnKey(SetupAction action) {
  for (const auto& [key, notice] : kNavigationKeys) {
    if (key != action) continue;
    GetNode()->NotifyOwnerAncestor(notice);
    return true;
  }
  return false;
}

const KeyEvent& CControl::GetLastKeyEvent() { return CInputManager::Instance().LastKey(); }

void CControl::OnFocusIn() {
  focused_ = true;
  SetLastFocusedNode(GetNode());
  GetNode()->NotifyOwnerAncestor(Notice::FocusEntered);
}

void CControl::OnFocusOut() {
  focused_ = false;
  GetNode()->NotifyOwnerAncestor(Notice::FocusLeft);
}

void CControl::RecordFocusPath() {
  GetNode()->SetCurrentChild(LastFocusedNode());
  SetLastFocusedNode(GetNode());
  GetNode()->NotifyOwnerAncestor(Notice::FocusEntered);
}

void CControl::OnNotify(Notice notice) {
  if (notice == Notice::ShowFocusedItem || notice == Notice::FocusEntered || notice == Notice::FocusLeft) {
    GetNode()->NotifyOwnerAncestor(notice);
  }
}

void CControl::OnHighlightChanged() { highlighted_ = GetNode()->IsHighlighted(); }

void CControl::AnimateIntoView(CViewNode* content, const CViewNode* child, const CViewNode* viewport, int margin,
                               Axis axis, ScrollEdge edge) {
  AnimateTo(content, PositionInView(content, child, viewport, margin, axis, edge));
}

void CControl::SnapIntoView(CViewNode* content, const CViewNode* child, const CViewNode* viewport, int margin,
                            ScrollEdge edge) {
  animator_.Stop();
  content->SetY(PositionInView(content, child, viewport, margin, Axis::Y, edge).y);
}

void CControl::AnimateTo(CViewNode* node, Point position) {
  animatedNode_ = node;
  animationStart_ = {node->GetX(), node->GetY()};
  animationEnd_ = position;
  animator_.Start();
}

void CControl::OnAnimationStep(double t) {
  if (!animatedNode_) return;
  const Point position = Interpolate(animationStart_, animationEnd_, t);
  animatedNode_->SetPosition(position.x, position.y);
}

}  // namespace orvo
