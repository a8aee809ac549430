// Places the tooltip under the pointer, within the screen.
#include "pages/model/tool_tips.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "gui/text/tool_tip.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "pages/model/navigation.h"

namespace orvo {
namespace {

constexpr int kWidth = 115;
constexpr int kHeight = 25;
constexpr int kBelowPointer = 32;
constexpr int kEdgeGap = 10;

void ShowToolTip(Str hint) {
  const CRootWindow& window = CRootWindow::Instance();
  const Rect pointer = window.GetPointerNode()->GetBounds();
  const int width = ScaleX(kWidth);
  const int x = pointer.left + width < ScreenWidth() ? pointer.left : ScreenWidth() - width - kEdgeGap;
  const int y = std::min(pointer.top + kBelowPointer, ScreenHeight() - ScaleY(kHeight));
  window.GetToolTip()->Show({x, y}, width, GetHiiString(hint));
}

}  // namespace

bool HandleToolTip(const ItemEvent& event, Str hint) {
  // The language list opens right where the hint would go.
  if (event.action == ItemAction::PointerEntered && !IsShown(PageId::Language)) ShowToolTip(hint);
  if (event.action == ItemAction::PointerLeft) CRootWindow::Instance().GetToolTip()->Hide();
  return event.action == ItemAction::Activated;
}

}  // namespace orvo
