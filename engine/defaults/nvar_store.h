// Reads a default store: an image of the platform's flash variable store.
//
// NVAR records are packed from the start of the image, and a table of GUIDs grows downward from its end. A variable's
// first record, its head, has the GUID and the name; each record may point to a later one with newer data.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo {

// The variable's newest valid data, as a view into the image. Whatever does not fit its record or the image is absent.
std::optional<ByteSpan> GetNvarVariable(ByteSpan image, StringView name, const EFI_GUID& guid);

}  // namespace orvo
