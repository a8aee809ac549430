// What an element does by default: it leaves pointer events to its node's parent.
#include "gui/view/element.h"

#include "gui/view/view_node.h"

namespace orvo {
namespace {

void PassUp(const CViewNode* node, void (CViewNode::*handler)(const PointerEvent&), const PointerEvent& event) {
  if (CViewNode* parent = node->GetParent()) (parent->*handler)(event);
}

}  // namespace

CElement::CElement(CViewNode* parent) : node_(parent ? parent->AddNode() : new CViewNode) { node_->owner_.reset(this); }

void CElement::JoinParentLayout() {
  if (CViewNode* parent = node_->GetParent()) parent->NotifyChildAdded(node_);
}

void CElement::OnPointerDown(const PointerEvent& event) { PassUp(node_, &CViewNode::PointerDown, event); }
void CElement::OnPointerUp(const PointerEvent& event) { PassUp(node_, &CViewNode::PointerUp, event); }
void CElement::OnPointerUpElsewhere(const PointerEvent& event) { PassUp(node_, &CViewNode::PointerUpElsewhere, event); }
void CElement::OnClick(const PointerEvent& event) { PassUp(node_, &CViewNode::Click, event); }
void CElement::OnThirdButtonDown(const PointerEvent& event) { PassUp(node_, &CViewNode::ThirdButton, event); }
void CElement::OnPointerEnter(const PointerEvent& event) { PassUp(node_, &CViewNode::PointerEnter, event); }
void CElement::OnPointerLeave(const PointerEvent& event) { PassUp(node_, &CViewNode::PointerLeave, event); }

}  // namespace orvo
