// Dragging, resizing and flinging.
#include "gui/input/gestures.h"

#include <cstdlib>

#include "base/clock.h"
#include "gui/input/input_manager.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

constexpr int kShortestFling = 10;          // pixels from the press
constexpr double kDeceleration = 1400;      // pixels per second squared
constexpr double kShortestFlingTime = 0.5;  // seconds

void MoveTarget(const GestureTarget& target, Point position) {
  if (target.axis != Axis::Y) target.node->SetX(target.x.Clamp(position.x));
  if (target.axis != Axis::X) target.node->SetY(target.y.Clamp(position.y));
}

// The time to brake from this speed to zero: 700 pixels per second take 0.5 seconds.
double TimeToStop(int velocity) { return std::abs(velocity) / kDeceleration; }

// Under even braking the way is speed times time divided by 2: from 0 at 1400 pixels per second it
// ends at 700. With a snap step of 300, (700 + 150) / 300 is 2, so it rests at 600. At -1400 the
// step is negative too and the result is -600; a positive step would truncate -550 / 300 to -1 and
// stop at -300.
int StopPosition(int start, int velocity, int snapStep) {
  const int stop = static_cast<int>(start + velocity * TimeToStop(velocity) / 2);
  if (snapStep == 0) return stop;
  const int step = velocity < 0 ? -snapStep : snapStep;
  return step * ((stop + step / 2) / step);
}

}  // namespace

// Cancelling first keeps the tracker from taking two slots. True says only that there is a node:
// when no listener slot is free, `active_` stays false and no moves arrive.
bool CGestureTracker::Capture() {
  Cancel();
  if (!target.node) return false;
  CInputManager& input = CInputManager::Instance();
  pressPoint_ = input.PointerPosition();
  active_ = input.AddPointerListener(this) != CInputManager::kNoSlot;
  return true;
}

// This may be called repeatedly. The destructor relies on it, since the input manager would
// otherwise keep a pointer to a dead tracker.
void CGestureTracker::Cancel() {
  if (std::exchange(active_, false)) CInputManager::Instance().RemovePointerListener(this);
}

void CDragTracker::Begin() {
  if (!Capture()) return;
  startPosition_ = {target.node->GetAbsoluteX(), target.node->GetAbsoluteY()};
  lastPoint_ = pressPoint_;
  lastTime_ = NowMilliseconds();
  sampleCount_ = 0;
}

void CDragTracker::OnMove(Point position) {
  const CViewNode* node = target.node;
  // The screen position less the node's own coordinates is the point those coordinates count from.
  // It is read at each move, so the node follows the pointer even if that point shifts. With a
  // start at 300, an origin of 200 and 30 pixels of pointer travel, X becomes 130 at gain 1 and 70
  // at gain -1.
  const Point origin{node->GetAbsoluteX() - node->GetX(), node->GetAbsoluteY() - node->GetY()};
  MoveTarget(target, {startPosition_.x + static_cast<int>((position.x - pressPoint_.x) * gain) - origin.x,
                      startPosition_.y + static_cast<int>((position.y - pressPoint_.y) * gain) - origin.y});
  SampleVelocity(position);
}

void CDragTracker::SampleVelocity(Point position) {
  const uint64_t now = NowMilliseconds();
  // Two moves within the same millisecond count as 1 ms apart, which avoids a division by zero.
  const double seconds = static_cast<double>(std::max<uint64_t>(now - lastTime_, 1)) / kMillisecondsPerSecond;
  // A ring: the sixth sample overwrites the first, so the average in End covers the latest five
  // moves.
  samples_[sampleCount_++ % kSamples] = {(position.x - lastPoint_.x) / seconds, (position.y - lastPoint_.y) / seconds};
  lastPoint_ = position;
  lastTime_ = now;
}

void CDragTracker::End() {
  const bool far =
      std::max(std::abs(lastPoint_.x - pressPoint_.x), std::abs(lastPoint_.y - pressPoint_.y)) > kShortestFling;
  Velocity sum;
  // If the capture was lost, the way was 10 pixels or less on both axes, or fewer than five moves
  // came, the sum stays zero and OnRelease starts no fling.
  if (IsActive() && far && sampleCount_ >= kSamples) {
    for (const Velocity& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
  }
  releaseVelocity_ = {static_cast<int>(sum.x / kSamples), static_cast<int>(sum.y / kSamples)};
  Cancel();
}

void CResizeTracker::Begin() {
  if (Capture()) startSize_ = {target.node->GetWidth(), target.node->GetHeight()};
}

void CResizeTracker::OnMove(Point position) {
  // The size is counted from the press and not from the previous move, so pointer travel beyond a
  // limit has to be undone before the size changes again.
  if (target.axis != Axis::Y) target.node->SetWidth(target.x.Clamp(startSize_.x + position.x - pressPoint_.x));
  if (target.axis != Axis::X) target.node->SetHeight(target.y.Clamp(startSize_.y + position.y - pressPoint_.y));
}

CFlingScroller::CFlingScroller(Axis axis) : animator_(this, CAnimator::kDefaultDuration, EaseOutQuad) {
  drag_.target.axis = axis;
}

void CFlingScroller::OnPress(double gain) {
  animator_.Stop();
  drag_.gain = gain;
  drag_.Begin();
}

void CFlingScroller::OnRelease() {
  drag_.End();
  const GestureTarget& target = drag_.target;
  const Point velocity{target.axis == Axis::Y ? 0 : drag_.ReleaseVelocity().x,
                       target.axis == Axis::X ? 0 : drag_.ReleaseVelocity().y};
  if (velocity == Point{} || drag_.gain != 1) return;

  start_ = {target.node->GetX(), target.node->GetY()};
  // These stops may lie beyond the limits; MoveTarget clamps the position at each step.
  stop_ = {StopPosition(start_.x, velocity.x, snapStep_.x), StopPosition(start_.y, velocity.y, snapStep_.y)};
  // Both axes share one duration, the longer one: speeds of 1400 and 350 give 1 and 0.25 seconds,
  // so the fling lasts 1 second.
  const double seconds = std::max({TimeToStop(velocity.x), TimeToStop(velocity.y), kShortestFlingTime});
  animator_.SetDuration(static_cast<uint32_t>(seconds * kMillisecondsPerSecond));
  animator_.Start();
}

void CFlingScroller::Stop() {
  drag_.Cancel();
  animator_.Stop();
}

void CFlingScroller::OnAnimationStep(double t) {
  const GestureTarget& target = drag_.target;
  const Point position = Interpolate(start_, stop_, t);
  MoveTarget(target, position);
  // Once it has run into its limits, a fling must not hold the node there against the keys.
  const bool doneX = target.axis == Axis::Y || target.node->GetX() == target.x.Clamp(stop_.x);
  const bool doneY = target.axis == Axis::X || target.node->GetY() == target.y.Clamp(stop_.y);
  if (doneX && doneY) animator_.Stop();
}

}  // namespace orvo
