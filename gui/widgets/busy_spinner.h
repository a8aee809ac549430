// An animated picture: a sequence of frames, or one picture that turns about its centre.
#pragma once

#include "gui/control/control.h"

namespace orvo {

enum class SpinnerSpeed : uint8_t {
  SixFrames = 0,  // a fast fan
  TenFrames = 1,  // a slow fan
  Fast = 2,
  AlsoFast = 3,
  Slow = 4,
  Medium = 5,
};

class CBusySpinner final : public CControl {
 public:
  explicit CBusySpinner(CViewNode* parent);

  void SetSpeed(SpinnerSpeed speed);
  void SetRunning(bool running);
  bool IsRunning() { return GetAnimator().IsRunning(); }

  // Takes the place of the frames; ImageId{} for none.
  void SetFixedImage(ImageId image, bool turning = true);
  // The same, never turned, and only without a fixed image.
  void SetStillImage(ImageId image);
  // Gets the number of ticks since SetRunning, before each tick's changes.
  void SetTickCallback(std::function<void(uint64_t)> callback) { onTick_ = std::move(callback); }
  ImageId CurrentImage() const;
  // One tick, for a caller that turns the spinner itself while it keeps the event loop waiting.
  void Step();

  CViewNode* GetChildHost() override { return GetNode(); }
  void OnDraw(Canvas& canvas) override;

 private:
  void OnAnimationStep(double) override {}
  void OnAnimationEnd() override;

  std::function<void(uint64_t)> onTick_;
  ImageId fixedImage_{};
  ImageId stillImage_{};
  bool turning_ = true;
  bool longSequence_ = false;
  uint32_t frame_ = 0;
  int angle_ = 0;
  uint64_t ticks_ = 0;
};

}  // namespace orvo
