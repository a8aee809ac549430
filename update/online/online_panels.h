// The online update's page: a band that holds one of five panels at a time.
#pragma once

#include "generated/string_ids.h"
#include "update/online/server_connection.h"

namespace orvo {

// What the panels' buttons do; Cancel and the status panel's OK simply return to the update tool.
struct OnlinePageHandlers {
  void (*connect)(const ConnectionSettings& settings);
  void (*download)();
};

// Opens on the choice of the connection type.
void BuildOnlineUpdatePage(const OnlinePageHandlers& handlers);

void ShowDownloadPanel(const String& fileName);
void ShowDownloadUnderWay();
void ShowStatusPanel(Str headline, Str advice);

// Forgets the panels' handlers and the settings typed, as at power-on.
void ResetOnlinePanelsState();

}  // namespace orvo
