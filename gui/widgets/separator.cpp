// Draws the separator as a line of fixed thickness across its node.
#include "gui/widgets/separator.h"

#include "gui/control/line_element.h"

namespace orvo {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparator::CSeparator(CViewNode* parent) : CControl(parent), line_(GetContentNode()->Add<CLineElement>()->GetNode()) {
  line_->SetHeight(kThickness);
}

void CSeparator::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  const Color color = GetStyle().text.normal;
  line_->SetTextColor(color != 0 ? color : kOpaqueWhite);
}

void CSeparator::OnWidthChanged() {
  CControl::OnWidthChanged();
  line_->SetWidth(GetContentNode()->GetWidth());
}

void CSeparator::OnHeightChanged() {
  CControl::OnHeightChanged();
  line_->SetY(GetContentNode()->GetHeight() / 2);
}

}  // namespace orvo
