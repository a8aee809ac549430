// The container of the tab strip and the forms under it. Left and Right go to the strip, and it reports which item of a
// form got the focus.
#pragma once

#include "gui/containers/page_container.h"

namespace orvo {

class COrvoSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassInfo kClassInfo{u"COrvoSetupPageContainer"};

  explicit COrvoSetupPageContainer(CViewNode* parent) : CPageContainer(parent) { SetClassInfo(kClassInfo); }

  bool OnKey(SetupAction) override { return false; }
  void OnNotify(Notice notice) override;

 private:
  void SendKeyToTabs(SetupAction action);
  void ReportFocusedItem();
};

}  // namespace orvo
