// From an update image in memory to the reset, on the update tool's page. A file and a download both take
//
//   if (ConfirmUpdate(image)) WriteUpdate(image);
#pragma once

#include "update/image/flash_driver.h"

namespace orvo {

// Checks the image, shows what it is below an optional first line, and asks. Nothing when the user declines, or has
// been told that the image is refused.
std::optional<FirmwareIdentity> ConfirmUpdate(ByteSpan image, StringView firstLine = {});

// Writes a confirmed image and resets the machine. Returns only after the user has been told of a failure.
void WriteUpdate(ByteSpan image);

// The steps of those two, for an image that has passed LoadFlashDriver and VerifyFlashImage.
void ShowImageInformation();
// The reason for a failure, or nothing.
std::optional<String> FlashImage(ByteSpan image);
[[noreturn]] void FinishUpdate();

// Forgets the progress of a flash, as at power-on.
void ResetFlashingState();

}  // namespace orvo
