// Lists, draws and switches the tabs.
#include "text/browser/controls/tab_bar_control.h"

#include <algorithm>

#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

// Kept free on each side for the arrow that says that there are more tabs.
constexpr size_t kArrowRoom = 2;

// Climbs the parent links until the next step would be the root page. A number without a page
// record ends the walk and is returned as it is.
uint16_t TopLevelPageOf(uint16_t number) {
  // Forms can make a page its own ancestor, so the walk is bounded.
  for (size_t steps = CurrentSetupData().pages.size(); steps != 0; --steps) {
    const SetupPage* page = GetPageRecord(number);
    if (!page || page->parentPage == kRootPage) break;
    number = page->parentPage;
  }
  return number;
}

}  // namespace

std::vector<uint16_t> ListTabPages() {
  std::vector<uint16_t> tabs;
  for (const auto& page : CurrentSetupData().pages) {
    // A tab needs its own strings and must hang directly below the root page. The root itself is
    // excluded by number, whatever its parent is.
    if (page->hiiHandle && !page->detached && page->pageNumber != kRootPage && page->parentPage == kRootPage &&
        !page->notATab) {
      tabs.push_back(page->pageNumber);
    }
  }
  return tabs;
}

MenuTabBarControl::MenuTabBarControl(const SetupControl& record) : QuestionControl(record), tabs_(ListTabPages()) {
  const uint16_t top = TopLevelPageOf(record.pageNumber);
  onSubPage_ = top != record.pageNumber;
  // When the top page has no tab, the search ends at tabs_.end(), so current_ becomes
  // tabs_.size(). FirstVisibleTab and HandleAction rely on that value.
  current_ = std::find(tabs_.begin(), tabs_.end(), top) - tabs_.begin();
}

bool MenuTabBarControl::SetFocus(bool focused) {
  focused_ = focused;
  return true;
}

String MenuTabBarControl::Label(size_t tab, size_t room) const {
  const SetupPage& page = *GetPageRecord(tabs_[tab]);
  // The 2 taken off the room is for the space on each side of the title, so that the whole label
  // still fits.
  return u" " + Ellipsize(GetHiiString(page.hiiHandle, page.titleToken), Remaining(room, 2)) + u" ";
}

// The leftmost one with which the current tab is still in sight.
size_t MenuTabBarControl::FirstVisibleTab(size_t room) const {
  if (current_ == tabs_.size()) return 0;
  size_t first = current_;
  // Widens the window to the left while the labels fit. With 20 columns, labels 8 wide and tab 4
  // current, tab 3 brings the sum to 16 and tab 2 to 24, so tab 3 is the first.
  for (size_t used = GetStringDisplayWidth(Label(first, room)); first > 0; --first) {
    used += GetStringDisplayWidth(Label(first - 1, room));
    if (used > room) break;
  }
  return first;
}

void MenuTabBarControl::Draw() {
  const TextAttribute normal = colors_.popupForeground | colors_.popupBackground;
  const TextAttribute highlight = colors_.currentTabForeground | colors_.currentTabBackground;
  DrawTextAt(bounds_.column, bounds_.row, String(bounds_.width, u' '), normal);
  MarkDirty();

  const size_t room = Remaining(bounds_.width, 2 * kArrowRoom);
  const size_t first = FirstVisibleTab(room);
  size_t tab = first;
  for (size_t used = 0; tab < tabs_.size(); ++tab) {
    const String label = Label(tab, room);
    const size_t column = bounds_.column + kArrowRoom + used;
    used += GetStringDisplayWidth(label);
    // Leaves `tab` at the first label that did not fit, which the right arrow below depends on.
    if (used > room) break;
    // On a sub-page only the current tab's label is drawn, but the others still take up their
    // columns, so it keeps its place.
    if (tab == current_ || !onSubPage_) DrawTextAt(column, bounds_.row, label, tab == current_ ? highlight : normal);
  }

  if (onSubPage_) return;
  if (first > 0) DrawGlyphAt(bounds_.column, bounds_.row, glyph::kLeft);
  if (tab < tabs_.size()) DrawGlyphAt(bounds_.Right() - 1, bounds_.row, glyph::kRight);
}

bool MenuTabBarControl::HandleAction(ActionRecord& action) {
  const SetupAction key = action.KeyAction();
  if ((key != SetupAction::Left && key != SetupAction::Right) || IsPageModal(record_->pageNumber)) return false;
  // The key is taken even though nothing happens, so that no later handler acts on it.
  if (onSubPage_ || tabs_.empty()) return true;

  const size_t last = tabs_.size() - 1;
  // Both directions wrap around. With 5 tabs, Left on tab 0 gives 4 and Right on tab 4 gives 0.
  // Without a current tab, current_ is 5, and Left gives 4 and Right gives 0.
  const size_t left = current_ == 0 ? last : current_ - 1;
  const size_t right = current_ >= last ? 0 : current_ + 1;
  Report(PageRecord{tabs_[key == SetupAction::Left ? left : right]});
  return true;
}

}  // namespace orvo
