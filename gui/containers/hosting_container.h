// The base of the containers whose children lie in one node that fills the content node.
#pragma once

#include "gui/control/control.h"

namespace orvo {

class CHostingContainer : public CControl {
 public:
  CViewNode* GetChildHost() final { return host_; }

  void OnWidthChanged() override {
    CControl::OnWidthChanged();
    host_->SetWidth(GetContentNode()->GetWidth());
  }
  void OnHeightChanged() override {
    CControl::OnHeightChanged();
    host_->SetHeight(GetContentNode()->GetHeight());
  }

 protected:
  explicit CHostingContainer(CViewNode* parent) : CControl(parent), host_(GetContentNode()->AddNode()) {}

 private:
  CViewNode* host_;
};

}  // namespace orvo
