// Owns the pages of the text forms browser and moves between them.
#include "text/browser/application.h"

#include "base/state_reset.h"
#include "engine/forms/formsets.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/languages.h"
#include "text/browser/commands.h"
#include "text/browser/controls/tab_bar_control.h"
#include "text/browser/hot_keys.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

TextApplication* application = nullptr;

// The drivers' requests are answered with text boxes while the browser runs.
constexpr FormsPresentation kTextPresentation{
    .confirmResetWithoutSaving = text_command::ResetWithoutSaving,
    .confirmSaveAndExit = text_command::SaveAndExit,
    .confirmExitWithoutSaving = text_command::ExitWithoutSaving,
    .closeCurrentForm = [] { application->GoToParentPage(); },
    .textBrowserRunning = [] { return true; },
    .redrawTextPage = [](uint16_t) { application->RequestRedraw(); },
    .showTextPage = [](uint16_t number) { application->ShowPage(number); },
};

}  // namespace

// Nothing in the driver calls this, and yet it belongs in the image.
[[gnu::used, gnu::retain]] TextApplication* TextApplication::Start() {
  if (application || CurrentSetupData().pages.empty()) return application;
  SetTextLayoutConstants();
  ClearTextScreen();
  application = new TextApplication;
  application->BuildPages();
  return application;
}

TextApplication* TextApplication::Running() { return application; }

void TextApplication::ShutDown() { delete std::exchange(application, nullptr); }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, TextApplication::ShutDown,
                             [] { return application == nullptr; }, StateOrder::First};

TextApplication::TextApplication() : presentation_(kTextPresentation) {}

TextApplication::~TextApplication() = default;

void TextApplication::AddPage(const SetupPage& record) {
  const bool exists = record.pageNumber == kRootPage || (record.hiiHandle && !record.detached);
  pages_.push_back(exists ? std::make_unique<TextPage>(record) : nullptr);
}

// The current page keeps its focus, or gives way to the first tab when it is gone.
void TextApplication::BuildPages() {
  const std::optional<size_t> focus = CurrentPage() ? CurrentPage()->Questions().FocusedIndex() : std::nullopt;
  const bool firstTime = pages_.empty();
  pages_.clear();
  for (const auto& record : CurrentSetupData().pages) AddPage(*record);

  if (firstTime || !CurrentPage()) {
    const std::vector<uint16_t> tabs = ListTabPages();
    ShowTab(tabs.empty() ? kRootPage : tabs.front());
  } else if (focus) {
    CurrentPage()->Questions().FocusFrameControl(*focus);
  }
  redraw_ = true;
}

void TextApplication::ApplyFormChanges() {
  if (!FormSetNotificationsPending() || IsCurrentPageEditing()) return;
  ApplyFormSetNotifications();
  BuildPages();
}

void TextApplication::Draw() {
  if (std::exchange(redraw_, false)) CurrentPage()->Draw();
}

bool TextApplication::HandleAction(ActionRecord& action) {
  // Even a key that nobody takes may have committed an edit or shown a box.
  const bool isInput = action.IsKey() || action.IsPointer();
  const bool consumed = CurrentPage()->HandleAction(action) || HandleTextHotKey(action) || HandleClickArea(action) ||
                        (action.IsKey() && (IsLockKey(action.key) || action.AsHotKey() == PopupHotKey{}));
  redraw_ |= consumed || isInput;
  ApplyFormChanges();
  return consumed;
}

void TextApplication::ShowPage(uint16_t number, uint16_t focusedQuestionId) {
  if (!PageAt(number)) return;
  history_.RecordPageVisit(CurrentPageNumber(), number);
  gFormsPlace.currentPage = number;
  if (focusedQuestionId != 0) CurrentPage()->Questions().FocusQuestion(focusedQuestionId);
  redraw_ = true;
}

void TextApplication::ShowTab(uint16_t number) {
  ShowPage(number);
  history_.Clear();
}

bool TextApplication::GoBack() {
  const SetupPage& page = *GetPageRecord(CurrentPageNumber());
  const bool hasParent = page.parentPage != kRootPage && page.parentPage != page.pageNumber;
  std::optional<uint16_t> target = history_.FindPreviousPage(page.pageNumber);
  if (!target || !PageAt(*target)) target = hasParent ? std::optional(page.parentPage) : std::nullopt;
  if (!target || !PageAt(*target)) return false;
  if (hasParent && CheckPageInconsistency(page)) return true;

  if (hasParent) CurrentPage()->Questions().Rewind();
  history_.FindPreviousPage(page.pageNumber) == target ? ShowPage(*target) : ShowTab(*target);
  return true;
}

void TextApplication::GoToParentPage() {
  if (!GoBack()) text_command::ExitWithoutSaving();
}

bool IsCurrentPageEditing() {
  return application && application->CurrentPage() && application->CurrentPage()->Questions().IsEditing();
}

void RedrawTextBrowser() {
  if (application) application->RequestRedraw();
}

void OnTextBrowserLanguageChanged() {
  if (!application) return;
  SetCurrentLanguageCode(GetPlatformLanguage(true));
  application->RequestRedraw();
}

}  // namespace orvo
