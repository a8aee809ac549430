// The busy spinner. Each run of the control's animator is one tick.
#include "gui/widgets/busy_spinner.h"

#include "generated/image_ids.h"
#include "gui/canvas/canvas.h"
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr uint32_t kDefaultPeriod = 50;
constexpr uint32_t kFastPeriod = 33;
constexpr uint32_t kMediumPeriod = 62;
constexpr uint32_t kSlowPeriod = 500;

constexpr int kDegreesPerTick = 24;
constexpr int kFullTurn = 360;

// The frames are shown from the highest id down.
struct Sequence {
  ImageId lowest;
  uint32_t frames;
};
constexpr Sequence kShortSequence{ImageId::SpinnerFast, 6};
constexpr Sequence kLongSequence{ImageId::SpinnerSlow, 10};

}  // namespace

CBusySpinner::CBusySpinner(CViewNode* parent) : CControl(parent) {
  GetAnimator().SetDuration(kDefaultPeriod);
  GetAnimator().SetRepeat(CAnimator::Repeat::AutoReverse);
}

void CBusySpinner::SetSpeed(SpinnerSpeed speed) {
  if (speed == SpinnerSpeed::SixFrames || speed == SpinnerSpeed::TenFrames) {
    longSequence_ = speed == SpinnerSpeed::TenFrames;
  }
  if (speed <= SpinnerSpeed::AlsoFast) GetAnimator().SetDuration(kFastPeriod);
  if (speed == SpinnerSpeed::Slow) GetAnimator().SetDuration(kSlowPeriod);
  if (speed == SpinnerSpeed::Medium) GetAnimator().SetDuration(kMediumPeriod);
}

void CBusySpinner::SetRunning(bool running) {
  ticks_ = 0;
  if (running) {
    GetAnimator().Start();
  } else {
    GetAnimator().Stop();
    angle_ = 0;
  }
  GetNode()->Invalidate();
}

void CBusySpinner::SetFixedImage(ImageId image, bool turning) {
  fixedImage_ = image;
  turning_ = turning;
  GetNode()->Invalidate();
}

void CBusySpinner::SetStillImage(ImageId image) {
  stillImage_ = image;
  GetNode()->Invalidate();
}

ImageId CBusySpinner::CurrentImage() const {
  if (fixedImage_ != ImageId{}) return fixedImage_;
  if (stillImage_ != ImageId{}) return stillImage_;
  const auto [lowest, frames] = longSequence_ ? kLongSequence : kShortSequence;
  return static_cast<ImageId>(static_cast<uint32_t>(lowest) + frames - 1 - frame_ % frames);
}

void CBusySpinner::OnAnimationEnd() { Step(); }

void CBusySpinner::Step() {
  ++ticks_;
  if (onTick_) onTick_(ticks_);
  angle_ = (angle_ + kDegreesPerTick) % kFullTurn;
  frame_ = (frame_ + 1) % (longSequence_ ? kLongSequence : kShortSequence).frames;
  GetNode()->Invalidate();
}

void CBusySpinner::OnDraw(Canvas& canvas) {
  CControl::OnDraw(canvas);
  const Rect area = Rect::At(0, 0, GetNode()->GetWidth(), GetNode()->GetHeight());
  const CanvasSaver saver(canvas);
  if (fixedImage_ != ImageId{} && turning_) {
    const int middleX = area.right / 2;
    const int middleY = area.bottom / 2;
    canvas.Rotate(static_cast<float>(angle_), {static_cast<float>(middleX), static_cast<float>(middleY)});
  }
  const Bitmap& image = ResolveImage({CurrentImage(), GetStyle().image.normal.package});
  canvas.DrawBitmap(image, RectF(PictureArea(area, image)));
}

}  // namespace orvo
