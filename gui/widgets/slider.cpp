// Turns the gauge's needles to its value, writes the value on its face, and draws the ticks of the scale.
#include "gui/widgets/slider.h"

#include "generated/image_ids.h"
#include "gui/control/value_text.h"
#include "gui/text/text_object.h"
#include "gui/theme/palette.h"

namespace orvo {
namespace {

constexpr int kFullScale = 900;
constexpr int kPivot = 100;  // the pictures are 200 pixels wide and high
constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
constexpr double kTextPosition = 0.57;

struct Tick {
  int everyDegrees;
  float width;
  float length;
  Color color;
};
constexpr Tick kMajorTick{30, 3, 8, 0xFFD06515};
constexpr Tick kMinorTick{6, 2, 5, palette::kTextOnLight};
constexpr float kScaleRadius = 0.8f;
constexpr int kLabelSize = 10;
constexpr float kLabelDrop = 20;

void ShowFile(CViewNode* node, const EFI_GUID& file) {
  ImageRef image;
  image.file = file;
  node->ShowImage(image);
}

}  // namespace

CSlider::CSlider(CViewNode* parent)
    : CControl(parent),
      needles_{GetContentNode()->AddNode(), GetContentNode()->AddNode()},
      text_(GetContentNode()->Add<CTextObject>()) {
  GetNode()->ShowImage(ImageId::Dial);
  needles_[0]->ShowImage(ImageId::DialNeedle);
  needles_[1]->ShowImage(ImageId::DialHub);
  for (CViewNode* needle : needles_) {
    needle->SetPivotX(kPivot);
    needle->SetPivotY(kPivot);
  }
  text_->SetHorizontalAlign(TextAlign::Center);
  text_->GetNode()->SetTextColor(palette::kTextOnLight);
  text_->GetNode()->SetAutoSize(true);
  text_->SetText(u"0");
}

const String& CSlider::GetText() const { return text_->GetText(); }

void CSlider::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::DialFile) ShowFile(GetNode(), record.Guid());
    if (record.id == PropertyId::FirstNeedleFile) ShowFile(needles_[0], record.Guid());
    if (record.id == PropertyId::SecondNeedleFile) ShowFile(needles_[1], record.Guid());
    if (record.id == PropertyId::StartAngle) startAngle_ = record.Int();
    if (record.id == PropertyId::EndAngle) endAngle_ = record.Int();
  }
  GetNode()->Invalidate();
}

void CSlider::SetOptions(ValueOptions options) {
  CControl::SetOptions(std::move(options));
  if (IsSigned(GetValueType())) base_ = GetOptions().base;
}

void CSlider::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  const ValueType type = IsInteger(GetValueType()) ? GetValueType() : ValueType::Unsigned16;
  const int64_t value = ReadInteger(GetData(), type);
  text_->SetText(IntegerToText(value, type, base_));

  // The needles stop at the ends of the scale.
  const int64_t shown = value < 0 && IsUnsigned(type) ? kFullScale : std::clamp<int64_t>(value, 0, kFullScale);
  const int angle = Interpolate(startAngle_, endAngle_, static_cast<double>(shown) / kFullScale) + kQuarterTurn;
  for (CViewNode* needle : needles_) needle->SetRotation(angle);
}

void CSlider::OnDraw(Canvas& canvas) {
  const int middleX = GetNode()->GetWidth() / 2;
  const int middleY = GetNode()->GetHeight() / 2;
  const PointF centre{static_cast<float>(middleX), static_cast<float>(middleY)};
  const int arc = std::min(endAngle_ - startAngle_, kFullTurn);
  for (int degrees = 0; degrees <= arc; degrees += kMinorTick.everyDegrees) {
    const CanvasSaver saver(canvas);
    canvas.Rotate(static_cast<float>(kQuarterTurn + startAngle_ + degrees), centre);
    DrawTick(canvas, degrees);
  }
}

// At the top of the node: the canvas is turned.
void CSlider::DrawTick(Canvas& canvas, int degrees) const {
  const bool major = degrees % kMajorTick.everyDegrees == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const int middleX = GetNode()->GetWidth() / 2;
  const auto x = static_cast<float>(middleX);
  const float top = static_cast<float>(GetNode()->GetHeight()) * (1 - kScaleRadius) / 2;
  canvas.DrawLine({x, top}, {x, top + tick.length}, Paint::Stroke(tick.color, tick.width));
  if (!major || degrees == kFullTurn) return;

  const String label = FormatDecimal(degrees == 0 ? 0 : kFullScale * degrees / (endAngle_ - startAngle_));
  const TextFont font{FindTypeface(GetStyle().fontKey), kLabelSize};
  const float left = x - static_cast<float>(MeasureTextWidth(label, font)) / 2;
  canvas.DrawText(label, {left, top + tick.length + kLabelDrop}, font, Paint::Fill(palette::kTextOnLight));
}

void CSlider::OnWidthChanged() {
  CControl::OnWidthChanged();
  const int width = GetContentNode()->GetWidth();
  for (CViewNode* needle : needles_) needle->SetWidth(width);
  text_->GetNode()->SetX(static_cast<int>(width * kTextPosition));
}

void CSlider::OnHeightChanged() {
  CControl::OnHeightChanged();
  const int height = GetContentNode()->GetHeight();
  for (CViewNode* needle : needles_) needle->SetHeight(height);
  text_->GetNode()->SetY(static_cast<int>(height * kTextPosition));
}

}  // namespace orvo
