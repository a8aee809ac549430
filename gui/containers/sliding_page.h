// The root of a dialog: the arrows and Tab go round its children, so that the focus never leaves it.
#pragma once

#include "gui/containers/page_container.h"

namespace orvo {

class CSlidingPage final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnNotify(Notice notice) override;
};

}  // namespace orvo
