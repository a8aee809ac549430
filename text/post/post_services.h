// The POST screen's functions of the setup engine protocol.
#pragma once

#include "uefi/board/setup_engine.h"

namespace orvo {

// Sets every function but RunBootFlow.
void FillPostServices(SetupEngineProtocol& table);

}  // namespace orvo
