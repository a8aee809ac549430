// The graph of the fan tuning page. It draws the curve of the chosen profile; in the manual profile the three inner
// ones of its five child widgets are the points of the curve, and can be dragged.
#pragma once

#include <optional>

#include "gui/control/control.h"
#include "gui/view/change_listener.h"
#include "uefi/board/fan_data.h"

namespace orvo {

class CFanPointLayout;

class CFanCurveChart final : public CControl {
 public:
  explicit CFanCurveChart(CViewNode* parent);

  // Its curves are in pixels, and its manual curve holds the saved positions of the points.
  const FanRecord& GetRecord() const { return record_; }
  // Takes the "fan off" option and the drive from the record too.
  void SetRecord(const FanRecord& record);

  FanProfile GetMode() const { return mode_; }
  void SetMode(FanProfile mode);
  bool GetFanOff() const { return fanOff_; }
  void SetFanOff(bool fanOff);
  FanStyle GetFanStyle() const { return fanStyle_; }
  void SetFanStyle(FanStyle style) { fanStyle_ = style; }
  // Set by a release of the pointer on the chart, cleared by saving.
  bool IsManualChanged() const { return manualChanged_; }
  void MarkManualChanged() { manualChanged_ = true; }

  // In pixels.
  FanCurve GetPoints() const;
  void MovePoints(const FanCurve& pixels);
  void SavePoints();
  // Only in the manual profile.
  void RestorePoints();
  // Draws again where the edited curve has moved with its points, once all the moves of this pass are made.
  void ShowMovedPoints() { movedPoints_.MarkPending(); }

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return points_; }
  void OnDraw(Canvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(SetupAction /*action*/) override { return false; }
  void OnNotify(Notice notice) override { GetNode()->NotifyOwnerAncestor(notice); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  // A curve in its place on the chart.
  struct PlacedCurve {
    FanCurve pixels;
    Rect area;
    bool operator==(const PlacedCurve& other) const;
  };

  // The curve that the manual profile draws through these points.
  PlacedCurve ManualCurve(FanCurve pixels) const;
  void DrawManualCurve(Canvas& canvas, const FanCurve& pixels, Color color) const;
  void InvalidateMovedCurve();

  CViewNode* points_;
  CFanPointLayout* layout_;
  Point origin_;
  FanRecord record_{};
  FanProfile mode_ = FanProfile::Manual;
  FanStyle fanStyle_{};
  bool fanOff_ = false;
  bool manualChanged_ = false;
  // The edited curve as the cache shows it.
  std::optional<PlacedCurve> drawnCurve_;
  // The saved curve stays while a point is dragged, and its line is rasterised once for all the steps.
  std::optional<PlacedCurve> keptCurve_;
  KeptPath keptLine_;
  // The rules move a dragged point in steps: the strips go from the drawn curve to where the points come to rest.
  CChangeListener movedPoints_{[this] { InvalidateMovedCurve(); }};
};

}  // namespace orvo
