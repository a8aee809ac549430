// Pointer gestures that move or resize a view node: between Begin and End a tracker listens to every pointer move.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "gui/input/listeners.h"
#include "gui/timing/animator.h"

namespace orvo {

class CViewNode;

enum class Axis : uint32_t { X = 0, Y = 1, Both = 2 };

// An optional lower and upper bound. When they cross, the upper one wins.
struct Limits {
  std::optional<int> minimum;
  std::optional<int> maximum;

  constexpr int Clamp(int value) const {
    return std::min(std::max(value, minimum.value_or(value)), maximum.value_or(INT32_MAX));
  }
};

// What a gesture acts on. The limits bound the node's position, or for a resize its size.
struct GestureTarget {
  CViewNode* node = nullptr;
  Axis axis = Axis::Both;
  Limits x;
  Limits y;
};

class CGestureTracker : public CPointerListener {
 public:
  GestureTarget target;

  CGestureTracker() = default;
  CGestureTracker(const CGestureTracker&) = delete;
  CGestureTracker& operator=(const CGestureTracker&) = delete;

  bool IsActive() const { return active_; }
  void Cancel();
  void OnCaptureLost() override { active_ = false; }

 protected:
  ~CGestureTracker() { Cancel(); }
  // False without a node.
  bool Capture();

  Point pressPoint_;

 private:
  bool active_ = false;
};

class CDragTracker final : public CGestureTracker {
 public:
  // Pixels that the node moves for each pixel of the pointer. A scroll thumb moves its content by a negative gain.
  double gain = 1;

  void Begin();
  void End();
  void OnMove(Point position) override;

  // In pixels per second, after End; 0 for a drag that was too short to be a fling.
  Point ReleaseVelocity() const { return releaseVelocity_; }

 private:
  static constexpr size_t kSamples = 5;

  struct Velocity {
    double x = 0;
    double y = 0;
  };

  void SampleVelocity(Point position);

  Point startPosition_;  // of the node, on the screen
  Point lastPoint_;
  uint64_t lastTime_ = 0;
  std::array<Velocity, kSamples> samples_{};
  size_t sampleCount_ = 0;
  Point releaseVelocity_;
};

class CResizeTracker final : public CGestureTracker {
 public:
  void Begin();
  void End() { Cancel(); }
  void OnMove(Point position) override;

 private:
  Point startSize_;
};

// A drag that, let go at speed, runs on and slows down.
class CFlingScroller final : private CAnimationClient {
 public:
  explicit CFlingScroller(Axis axis = Axis::Both);

  GestureTarget& Target() { return drag_.target; }
  // A fling comes to rest on a multiple of the step; 0 for none.
  void SetSnapStep(Point step) { snapStep_ = step; }

  // With a gain other than 1 (the press is on a scroll thumb) the release does not fling.
  void OnPress(double gain = 1);
  void OnRelease();
  // Ends the drag and the fling.
  void Stop();
  bool IsActive() const { return drag_.IsActive() || animator_.IsRunning(); }

 private:
  void OnAnimationStep(double t) override;

  CDragTracker drag_;
  CAnimator animator_;
  Point snapStep_;
  Point start_;
  Point stop_;
};

}  // namespace orvo
