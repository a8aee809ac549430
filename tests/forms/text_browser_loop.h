// Drives the text forms browser, which nothing in the driver itself does. For the host and for the board.
#pragma once

#include "engine/defaults/default_sets.h"
#include "engine/hooks/default_handlers.h"
#include "engine/setup_data/setup_data.h"
#include "generated/forms/browser.h"
#include "text/browser/application.h"
#include "text/post/title_strings.h"
#include "text/screen/screen_buffer.h"

namespace orvo::test {

inline void RunTextBrowser() {
  SetSetupTitleStrings();
  LoadSetupState();
  SetupControlsLoadedDefault();
  // Another driver's formset has no tab of its own accord.
  for (const auto& page : CurrentSetupData().pages) {
    if (page->formId == 1 && FormSetOf(*page).guid == browser_forms::kForms.formSetGuid) page->notATab = false;
  }
  TextApplication& browser = *TextApplication::Start();
  while (!browser.ExitRequested()) {
    browser.Draw();
    FlushTextScreen();
    ActionRecord action = browser.ReadAction();
    browser.HandleAction(action);
  }
  TextApplication::ShutDown();
}

}  // namespace orvo::test
