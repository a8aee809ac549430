// Texts that are composed while setup runs and shown through a token.
#pragma once

#include "base/format.h"
#include "generated/string_ids.h"

namespace orvo {

// Sets one of the driver's own tokens in every language, to at most 1023 characters.
EFI_STATUS HiiSetString(Str token, StringView text);

template <typename... Arguments>
EFI_STATUS HiiSetStringF(Str token, StringView format, const Arguments&... arguments) {
  return HiiSetString(token, Format(format, arguments...));
}

}  // namespace orvo
