// The engine's side of PostKeyStateProtocol.
#pragma once

namespace orvo {

void InstallPostKeyStateProtocol();

}  // namespace orvo
