// Seeded random keys, clicks and drags over the gallery. The sanitizers watch for crashes and leaks.
#include "tests/firmware/images/gallery/gallery.h"

#include <random>

#include "tests/host/gui/widgets/widget_test.h"

namespace orvo {
namespace {

// Feeds random input to the gallery's three tabs and checks after each round that the screen
// equals a full repaint, which finds pixels that a partial repaint left behind. DoAnything draws
// one action at a time from a generator seeded with the test's parameter, so a failing seed can be
// run again with the same sequence. Adding, removing or reordering a draw changes everything that
// follows it.
class Gallery : public WidgetTest, public testing::WithParamInterface<unsigned> {
 protected:
  // Gives 0 to limit - 1, so the limit must be above zero.
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  int AnyX() { return Below(1024); }
  int AnyY() { return Below(768); }

  void DoAnything() {
    // Repeated entries make a key more likely.
    constexpr uint16_t kScanCodes[] = {SCAN_UP,    SCAN_DOWN,   SCAN_DOWN, SCAN_DOWN,    SCAN_LEFT,
                                       SCAN_RIGHT, SCAN_HOME,   SCAN_END,  SCAN_PAGE_UP, SCAN_PAGE_DOWN,
                                       SCAN_ESC,   SCAN_DELETE, SCAN_F4};
    constexpr StringView kCharacters = u"\r\r\r\r\t\b+- 19aZ";
    constexpr PointerButton kButtons[] = {PointerButton::None, PointerButton::None, PointerButton::Left,
                                          PointerButton::Right, PointerButton::Third};
    const int x = AnyX(), y = AnyY(), choice = Below(100);
    if (choice < 30) return Press(kScanCodes[Below(std::size(kScanCodes))]);
    if (choice < 55) return Type(kCharacters.substr(Below(kCharacters.size()), 1));
    if (choice < 70) return Click({x, y});
    // The end wraps round to stay on the screen: 900 + 300 becomes 176.
    if (choice < 80) return Drag({x, y}, {(x + Below(400)) % 1024, (y + Below(200)) % 768});
    if (choice < 88) return MoveTo({x, y});
    if (choice < 94) return SetButton(kButtons[Below(std::size(kButtons))]);
    Wait(Below(120));
  }

 private:
  std::mt19937 random_{GetParam()};
};

TEST_P(Gallery, SurvivesRandomInputAndLeavesNoStalePixels) {
  BuildGallery(Top());
  for (int tab = 1; tab <= 3; ++tab) {
    for (int round = 0; round < 6; ++round) {
      // A random step may have left a button held down, which would spoil the click on the tab.
      SetButton(PointerButton::None);
      Click({24 + 130 * tab + 60, 38});
      Wait(450);
      for (int step = 0; step < 40; ++step) DoAnything();
      ASSERT_TRUE(ScreenEqualsFullRepaint()) << "tab " << tab << ", round " << round;
    }
  }
}

// The end is excluded: the seeds are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, Gallery, testing::Range(1u, 5u));

}  // namespace
}  // namespace orvo
