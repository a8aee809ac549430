// Saving a whole file for the user, and saying why it could not be saved.
#pragma once

#include "engine/strings/hii_strings.h"
#include "gui/files/volume_table.h"

namespace orvo {

enum class SaveResult {
  Saved,
  NotCreated,      // The file system does not do it (EFI_UNSUPPORTED).
  NotWritten,      // For any other reason.
  WriteProtected,  // EFI_WRITE_PROTECTED: the stick's switch, or a medium that is read-only.
  Full,            // EFI_VOLUME_FULL: no room for the data, or for one more name in its folder.
  Gone,            // The stick has been pulled out, or no longer answers.
  PathTooLong,     // Longer than the file system takes.
};

// Replaces a file of that name. It is cut only after the new contents are written, so that a full drive costs the user
// no file, and leaves no empty one either.
SaveResult SaveFile(const VolumeTable& volumes, StringView path, ByteSpan contents);

// The text for a place that looks for a stick and finds none that it can use: the file system of a stick that the
// platform cannot read, when one is plugged in, else `none`.
String NoUsableStickText(Str none);

// The text that tells the user why a file or folder could not be read: the path is too long for the drive, or the
// stick has gone, which the platform reports only once a read that it cut short has failed; else `otherwise`.
Str ReadFailureText(EFI_STATUS failure, Str otherwise);

// The text that tells the user why a save failed; `notWritten` is the caller's own for a write that failed otherwise.
Str SaveFailureText(SaveResult result, Str notWritten);

}  // namespace orvo
