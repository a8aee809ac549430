// Fills the firmware's version and year into the title line and the version line, in every language.
#pragma once

#include "base/strings.h"

namespace orvo {

void SetSetupTitleStrings();
// The version line alone.
void SetVersionBannerString();

// `format` takes the major and minor version, the build and the year, each printed with %x.
String FormatFirmwareVersion(const String& format);

}  // namespace orvo
