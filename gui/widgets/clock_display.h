// The date, time and weekday of the real-time clock, with a small button. Activating it asks for the clock's settings.
#pragma once

#include "gui/timing/timer_service.h"
#include "gui/widgets/push_button.h"

namespace orvo {

// Hands out the strings its three text objects hold at the moment, so a caller reads what is on
// display and not the clock itself. Keys go through ActivateOnEnter, while hover changes are
// passed on to the parent. The date's node doubles as the child host, so it has to exist before
// anyone asks for that host.
class CClockDisplay final : public CResponsiveControl {
 public:
  explicit CClockDisplay(CViewNode* parent);

  const String& GetDateText() const { return date_->GetText(); }
  const String& GetTimeText() const { return time_->GetText(); }
  const String& GetWeekdayText() const { return weekday_->GetText(); }

  void ApplyProperties(const PropertyList& properties) override;
  void SetState(ControlState state) override;
  CViewNode* GetChildHost() override { return date_->GetNode(); }
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override { return ActivateOnEnter(action); }
  void OnRemoved() override;

 private:
  void OnHoverChanged(const PointerEvent& event) override { PassHoverToParent(event); }
  CTextObject* AddText(int fontSize);
  void PlaceTexts();
  void ShowTime();

  CTextObject* time_;
  CTextObject* date_;
  CTextObject* weekday_;
  CPushButton* button_;
  ObjectTimer timer_;
};

}  // namespace orvo
