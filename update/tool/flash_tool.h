// The update tool, "JX Flash 3": a file browser for update images, and the way to the online update.
#pragma once

#include "pages/files/file_browser.h"

namespace orvo {

// What the tool adds to the browser's page (PageId::FlashTool).
enum class FlashToolItem : uint32_t {
  OnlineButton = static_cast<uint32_t>(BrowserItem::FirstOwnItem),
  OnlineRule,
  StorageIcon,
  StorageTitle,
  ImageCard,
  ImageIcon,
  ImageTitle,
  ImageModel,
  ImageVersion,
  ImageDate,
  ProgressCard,
  Status,
  ProgressBar,
};

// Makes the tool the current page and returns. In the flash-update boot mode it first writes the capsule's image.
void EnterFlashTool();

// The online button says whether the update server has been reached.
void ShowOnlineState(bool online);

// Forgets the page before the tool and the model read, as at power-on.
void ResetFlashToolState();

}  // namespace orvo
