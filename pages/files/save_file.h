// Saving a whole file for the user.
#pragma once

#include "gui/files/volume_table.h"

namespace orvo {

enum class SaveResult { Saved, NotCreated, NotWritten };

// Replaces a file of that name. It is cut only after the new contents are written, so that a full drive costs the user
// no file, and leaves no empty one either.
SaveResult SaveFile(const VolumeTable& volumes, StringView path, ByteSpan contents);

}  // namespace orvo
