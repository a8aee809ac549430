// The front page: five large tiles that the user can drag into any order.
#pragma once

namespace orvo {

void BuildFrontPage();

// Makes it the current page.
void ShowFrontPage();

// Stores the order of the tiles. Every save of the settings does.
void SaveFrontPageLayout();

}  // namespace orvo
