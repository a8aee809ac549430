// Sizes the bar's fill to its value's share of the maximum.
#include "gui/widgets/progress_bar.h"

#include "gui/theme/palette.h"

namespace orvo {
namespace {

constexpr int kFrame = 1;
constexpr uint32_t kHundredPercent = 100;

}  // namespace

CProgressBar::CProgressBar(CViewNode* parent) : CControl(parent), fill_(GetContentNode()->AddNode()) {
  GetNode()->SetBackgroundColor(kOpaqueWhite);
  fill_->SetPosition(kFrame, kFrame);
}

void CProgressBar::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (GetStyle().background.normal != 0) fill_->SetBackgroundColor(GetStyle().background.normal);
}

void CProgressBar::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (GetData().empty()) return;
  const auto value = static_cast<uint32_t>(LoadUnsigned(GetData()));
  const uint32_t percent = value * kHundredPercent / (maximum_ != 0 ? maximum_ : kHundredPercent);
  const auto room = static_cast<uint32_t>(GetNode()->GetWidth() - 2 * kFrame);
  fill_->SetWidth(static_cast<int>(room * percent / kHundredPercent));
  fill_->SetBackgroundColor(palette::kOrange);
}

void CProgressBar::SetState(ControlState state) {
  CControl::SetState(state);
  const Color disabled = GetStyle().background.disabled;
  if (state == ControlState::Disabled && disabled != 0) fill_->SetBackgroundColor(disabled);
}

void CProgressBar::OnWidthChanged() {
  CControl::OnWidthChanged();
  fill_->SetWidth(GetContentNode()->GetWidth() - kFrame);
}

void CProgressBar::OnHeightChanged() {
  CControl::OnHeightChanged();
  fill_->SetHeight(GetContentNode()->GetHeight() - 2 * kFrame);
}

}  // namespace orvo
