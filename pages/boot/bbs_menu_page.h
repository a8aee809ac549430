// The BBS menu page: a button for each boot menu item, which starts it at once.
#pragma once

namespace orvo {

void ShowBbsMenuPage();

}  // namespace orvo
