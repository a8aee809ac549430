// The text forms browser: all pages of setup on the character screen.
//
// Setup itself runs in the graphical front end, so nothing in the driver starts this one. Whoever does, once the forms
// are loaded, repeats Draw, FlushTextScreen, ReadAction and HandleAction until ExitRequested.
#pragma once

#include <memory>
#include <vector>

#include "engine/forms/presentation.h"
#include "text/browser/page.h"
#include "text/browser/page_history.h"

namespace orvo {

class TextApplication : public TextUiObject {
 public:
  // Selects the text mode, builds the pages and opens the first tab. Null when no forms are loaded.
  static TextApplication* Start();
  static TextApplication* Running();
  static void ShutDown();

  ~TextApplication() override;

  // Draws the current page when something has changed.
  void Draw() override;
  ActionRecord ReadAction() { return reader_.ReadAction(); }
  // Offers the action to the current page, then to the hot keys and the click areas.
  bool HandleAction(ActionRecord& action) override;

  uint16_t CurrentPageNumber() const { return gFormsPlace.currentPage; }
  TextPage* CurrentPage() const { return PageAt(CurrentPageNumber()); }

  // A page that does not exist leaves the current one on the screen.
  void ShowPage(uint16_t number, uint16_t focusedQuestionId = 0);
  void ShowTab(uint16_t number);
  // To the page before this one, or else to its parent. False on a top-level page that has neither.
  bool GoBack();
  // The same, but such a page offers to leave setup.
  void GoToParentPage();

  void RequestRedraw() { redraw_ = true; }
  void RequestExit() { exitRequested_ = true; }
  bool ExitRequested() const { return exitRequested_; }

 private:
  TextApplication();

  TextPage* PageAt(size_t number) const { return number < pages_.size() ? pages_[number].get() : nullptr; }
  void AddPage(const SetupPage& record);
  void BuildPages();
  void ApplyFormChanges();

  TextActionReader reader_;
  std::vector<std::unique_ptr<TextPage>> pages_;  // By page number; null for a page without a formset.
  PageHistory history_;
  bool redraw_ = true;
  bool exitRequested_ = false;
  FormsPresentationTakeover presentation_;  // Last, so that the front end beneath is back first.
};

// What the engine and the controls ask of a browser that may not be running.
bool IsCurrentPageEditing();
void RedrawTextBrowser();
void OnTextBrowserLanguageChanged();

}  // namespace orvo
