// A small passive graph: the curve of a fan's profile, or the recent history of a reading.
#pragma once

#include "gui/control/control.h"
#include "uefi/board/fan_data.h"

namespace orvo {

// The record of PropertyId::PreviewSettings.
struct FanPreviewSettings {
  bool showsProfile = false;  // else the history
  uint16_t fullScale = 100;   // the sample that reaches the top edge
};

class CFanCurvePreview final : public CControl {
 public:
  using CControl::CControl;

  // With curves in pixels of this widget (RecordCurvesToPixels).
  void SetFanRecord(const FanRecord& record);
  // The history has one sample for each pixel of the width; the new one enters at the right.
  void AddSample(uint16_t sample);

  void ApplyProperties(const PropertyList& properties) override;
  void OnDraw(Canvas& canvas) override;

 private:
  void DrawProfile(Canvas& canvas) const;
  void DrawHistory(Canvas& canvas) const;

  std::vector<uint16_t> samples_;
  FanPreviewSettings settings_;
  FanRecord record_{};
  Point origin_;
  Color curveColor_ = 0xFFF2B700;
};

}  // namespace orvo
