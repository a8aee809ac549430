// Gives the in-memory firmware the reference board's fonts, image package and image provider.
#pragma once

namespace orvo {

void InstallBoardAssets();

}  // namespace orvo
