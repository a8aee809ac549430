// Applications in the board volume, such as factory and test programs. They run before the boot flow, in their order.
#pragma once

namespace orvo {

void RunVolumeApplications();

}  // namespace orvo
