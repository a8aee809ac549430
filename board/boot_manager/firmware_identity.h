// The firmware's maker and version in the system table, where loaders and operating systems look for them.
#pragma once

namespace orvo {

void PublishFirmwareIdentity();

}  // namespace orvo
