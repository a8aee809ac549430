// Starts and ends the toolkit. The singletons live on between visits; only their nodes come and go.
#include "gui/view/root_window.h"

#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/input/pointer_router.h"
#include "gui/text/tool_tip.h"
#include "gui/view/compositor.h"
#include "gui/view/screen_metrics.h"
#include "gui/view/screen_surface.h"

namespace orvo {
namespace {

// Where the events and notices of the pages end.
class CTopElement final : public CElement {
 public:
  explicit CTopElement(CViewNode* parent) : CElement(parent) { SetClassInfo(CRootWindow::kClassInfo); }
};

class CPointerImage final : public CElement {
 public:
  static constexpr int kSize = 32;

  explicit CPointerImage(CViewNode* parent) : CElement(parent) {
    GetNode()->SetSize(kSize, kSize);
    GetNode()->ShowImage(ImageId::Pointer);
  }
};

}  // namespace

namespace {
CRootWindow* gRootWindow = nullptr;
}  // namespace

CRootWindow& CRootWindow::Instance() {
  if (!gRootWindow) gRootWindow = new CRootWindow;
  return *gRootWindow;
}

void CRootWindow::DestroyInstance() { delete std::exchange(gRootWindow, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CRootWindow::DestroyInstance,
                             [] { return gRootWindow == nullptr; }, StateOrder::First};

bool CRootWindow::Open(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics) {
  DeleteNodes();
  CScreenSurface::Instance().Attach(graphics);
  screenNode_ = std::make_unique<CViewNode>();
  screenNode_->SetSize(ScreenWidth(), ScreenHeight());
  if (!CScreenCompositor::Instance().Attach(screenNode_.get())) {
    DeleteNodes();
    return false;
  }

  topNode_ = screenNode_->Add<CTopElement>()->GetNode();
  topNode_->SetSize(ScreenWidth(), ScreenHeight());
  toolTip_ = screenNode_->Add<CToolTip>();
  pointerNode_ = screenNode_->Add<CPointerImage>()->GetNode();
  pointerNode_->SetPosition(ScreenWidth() / 2, ScreenHeight() / 2);
  CPointerRouter::Instance().SetRoot(topNode_);
  CInputManager::Instance().Reset();
  return true;
}

void CRootWindow::Close() {
  DeleteNodes();
  CInputManager::Instance().SetPointerAdapter(nullptr);
  CScreenSurface::Instance().Detach();
}

void CRootWindow::DeleteNodes() {
  topNode_ = pointerNode_ = nullptr;
  toolTip_ = nullptr;
  screenNode_.reset();
  CViewNode::DeleteRemovedNodes();
}

void CRootWindow::SetPointerShape(PointerShape shape) {
  if (pointerNode_)
    pointerNode_->SetImage(shape == PointerShape::Hand ? ImageId::PointerOverControl : ImageId::Pointer);
}

}  // namespace orvo
