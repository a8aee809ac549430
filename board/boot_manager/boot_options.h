// Keeps a Boot#### option for each partition that has a loader, and one for the platform's shell. Options that an
// operating system or the user wrote are left alone.
#pragma once

namespace orvo {

void UpdateBootOptions();

}  // namespace orvo
