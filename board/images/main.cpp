// The entry of the image provider.
#include "base/firmware.h"
#include "board/images/image_provider.h"

EFI_STATUS orvo::ImageMain() { return InstallImageProvider(); }
