// Draws the small fan curve, or a history as a filled line graph.
#include "pages/fan/fan_curve_preview.h"

#include "generated/image_ids.h"
#include "pages/fan/fan_graph.h"

namespace orvo {
namespace {

constexpr Paint kHistoryLine = Paint::Stroke(0x77FFFFFF, 2);

}  // namespace

void CFanCurvePreview::SetFanRecord(const FanRecord& record) {
  record_ = record;
  GetNode()->Invalidate();
}

// The oldest sample leaves as the new one enters, so the length stays what the Width property made
// it. Before that property arrives there is no history and the sample is dropped.
void CFanCurvePreview::AddSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  GetNode()->Invalidate();
}

void CFanCurvePreview::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    // Applying a width discards the old history and starts with zeros, one per pixel. A negative
    // width counts as 0 and leaves the history empty.
    if (record.id == PropertyId::Width) samples_.assign(std::max(record.Int(), 0), 0);
    if (record.id == PropertyId::FanRecord) record_ = *record.Record<FanRecord>();
    if (record.id == PropertyId::PreviewSettings) settings_ = *record.Record<FanPreviewSettings>();
    if (record.id == PropertyId::CurveColor) curveColor_ = record.Argb();
    ApplyGraphOrigin(record, origin_);
  }
  GetNode()->SetShowImage(true);
}

void CFanCurvePreview::OnDraw(Canvas& canvas) {
  CControl::OnDraw(canvas);
  settings_.showsProfile ? DrawProfile(canvas) : DrawHistory(canvas);
}

void CFanCurvePreview::DrawProfile(Canvas& canvas) const {
  if (record_.id == FanId::None) return;
  FanCurve curve = CurveOf(record_, record_.mode);
  // Giving the first point the second one's duty makes the line level from the left edge to the
  // second point.
  if (record_.mode == FanProfile::Manual) curve.duties[0] = curve.duties[1];
  DrawFanCurve(canvas, curve, GraphAreaOf(*this, origin_), curveColor_);
}

void CFanCurvePreview::DrawHistory(Canvas& canvas) const {
  // The full scale is a divisor below, and the last index is size - 1, so neither may be 0.
  if (samples_.empty() || settings_.fullScale == 0) return;
  const int height = GetContentNode()->GetHeight();
  Path line;
  for (size_t i = 0; i < samples_.size(); ++i) {
    // The inner samples of a level run add nothing but work.
    if (i > 0 && i + 1 < samples_.size() && samples_[i - 1] == samples_[i] && samples_[i + 1] == samples_[i]) continue;
    // With a height of 50 and a full scale of 100, a sample of 25 gives 50 - 12 = 38, as the
    // division truncates. A sample above full scale lands above the top edge.
    const int y = height - height * samples_[i] / settings_.fullScale;
    line.LineTo({static_cast<float>(i), static_cast<float>(y)});
  }

  // The copy is closed along the bottom edge to serve as a clip for the fill image, while `line`
  // stays open for the stroke.
  Path area = line;
  area.LineTo({static_cast<float>(samples_.size() - 1), static_cast<float>(height)});
  area.LineTo({0, static_cast<float>(height)});
  area.Close();
  {
    // The saver's block ends before the line is stroked; under the clip the part of the stroke
    // outside the area would be cut off.
    CanvasSaver saver(canvas);
    canvas.ClipPath(area);
    canvas.DrawBitmap(ResolveImage({ImageId::HistoryFill, GetStyle().image.normal.package}),
                      Rect::At(0, 0, GetNode()->GetWidth(), GetNode()->GetHeight()));
  }
  canvas.DrawPath(line, kHistoryLine);
}

}  // namespace orvo
