// Which handlers run at each of the engine's hooks.
#pragma once

#include "engine/hooks/hooks.h"

namespace orvo {

HookTable MakeHookTable();

}  // namespace orvo
