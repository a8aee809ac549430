// The firmware's version and date. Read them here, not from the build settings: they lie in one record, which
// tools/make_update.py stamps when it makes an update of a given version from a finished build.
#pragma once

#include "base/strings.h"

namespace orvo {

unsigned BiosVersion();
Ascii BiosDate();  // Month first: "04/25/2019".

}  // namespace orvo
