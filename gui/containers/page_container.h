// The container of a page or of a region of one. It moves the focus between its children, reports the keys that nobody
// used and the ticks of its timer, and can slide in or fade out.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/control/control.h"
#include "gui/timing/timer_service.h"

namespace orvo {

// What a page does with the arrow keys of its children. To pass one on is to leave it to the enclosing container.
enum class NavigationMode : uint8_t {
  Wrap = 0,              // all four move the focus, and go round
  Nested = 1,            // the same, but only a top-level page goes round; others pass the key on at their ends
  Row = 2,               // Left and Right move and are passed on at the ends; Tab goes round
  RowPassingDown = 3,    // Left and Right go round
  RowPassingUp = 4,      // the same
  RowPassingUpDown = 5,  // the same
  ClosedRow = 6,         // Left and Right move, and go round on a top-level page
  PassEverythingOn = 7,
};

// False while a page slides or a combo box is open, which is no time to refresh the page.
bool PageSlideIdle();
void SetPageSlideIdle(bool idle);

class CPageContainer : public CControl {
 public:
  static constexpr ClassInfo kClassInfo{u"CPageContainer"};

  explicit CPageContainer(CViewNode* parent);

  // Makes the next StartSlideIn fade the page out and hide it.
  void SetFadeOut(bool fadeOut) { fadeOut_ = fadeOut; }
  // From the right to the position that the page had at its first slide.
  void StartSlideIn();
  // Jumps to the end of a slide or fade that is under way.
  void StopSlide();

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return GetNode(); }

  // A key that the focus list has no use for is reported with one byte, which the receiver sets to consume the key.
  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;
  void OnTimer(uint32_t argument) override;
  void OnRemoved() override;

 protected:
  void MoveFocusAround(Direction direction);
  void RecordFocusAndHighlight();

 private:
  bool MoveInFocusList(SetupAction action);
  void OnArrow(Notice notice, Direction direction);
  bool PassesOn(Notice verticalMove) const;
  bool IsPlainRow() const;
  bool Wraps() const;
  void OnAnimationStep(double t) override;
  void OnAnimationEnd() override;

  NavigationMode mode_ = NavigationMode::Nested;
  ObjectTimer timer_;
  std::optional<Point> restingPosition_;
  bool fadeOut_ = false;
};

// Forgets a page slide under way, as at power-on.
void ResetPageContainerState();

}  // namespace orvo
