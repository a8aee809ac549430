// The roots of the view tree for one visit to setup: the screen node, and under it the top node from which every page
// hangs, the tooltip and the pointer.
#pragma once

#include <memory>

#include "gui/view/view_node.h"
#include "uefi/graphics_output.h"

namespace orvo {

class CToolTip;

enum class PointerShape { Arrow, Hand };

class CRootWindow {
 public:
  // The class of the top node's owner.
  static constexpr ClassInfo kClassInfo{u"CRootWindow"};

  static CRootWindow& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // Starts the toolkit on the display's current mode: screen size and scale, the nodes, the compositor and the pointer
  // router. False when there is no memory for the screen bitmap.
  bool Open(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics);
  // Deletes every node and element, and the input manager's pointer adapter. Not from inside an event loop.
  void Close();

  CViewNode* GetScreenNode() const { return screenNode_.get(); }
  CViewNode* GetTopNode() const { return topNode_; }
  CViewNode* GetPointerNode() const { return pointerNode_; }
  CToolTip* GetToolTip() const { return toolTip_; }

  void SetPointerShape(PointerShape shape);

 private:
  void DeleteNodes();

  std::unique_ptr<CViewNode> screenNode_;
  CViewNode* topNode_ = nullptr;
  CViewNode* pointerNode_ = nullptr;
  CToolTip* toolTip_ = nullptr;
};

}  // namespace orvo
