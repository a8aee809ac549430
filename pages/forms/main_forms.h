// The board's main formset, and those of its forms that the pages know by number.
#pragma once

#include "engine/forms/formsets.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {

enum class FormId : uint16_t {
  Root = 10001,
  Favourites = 10003,
  Main = 10004,
  Unlisted = 10005,
  Tuning = 10009,
  Advanced = 10010,
  Monitor = 10013,
  Boot = 10015,
  Tools = 10017,
  Exit = 10018,
  MemoryModules = 10082,
  MemoryTimings = 10403,
};

inline bool IsLive(const SetupPage& page) { return page.hiiHandle && !page.detached; }

// Other formsets use the same numbers.
bool IsMainForm(const SetupPage& page, FormId form);
// The live page of that form of the main formset, or null.
SetupPage* FindMainForm(FormId form);

// Whether the page has no parent but the root.
bool IsTopLevel(const SetupPage& page);
// The top-level page that the page is reached from, which may be itself.
SetupPage& TopLevelPageOf(SetupPage& page);
// Whether the page ever appears in the advanced mode.
bool IsRenderable(const SetupPage& page);

// The titles of the page's ancestors and its own, separated by backslashes.
String MakePageTitlePath(const SetupPage& page);

}  // namespace orvo
