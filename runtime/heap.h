// Blocks from the image's own heap for a caller that must learn when memory is short; malloc and operator new take
// theirs from the same heap. Unlike the firmware's pool, the heap neither fills nor hands back a small block that is
// freed, so a block may not cross to another image.
#pragma once

#include <cstddef>

namespace orvo {

void* AllocateHeapBlock(size_t size);  // 16-aligned, or null.
void FreeHeapBlock(void* block);

}  // namespace orvo
