// The language variables that a boot manager owns (UEFI 2.10, section 3.3).
#pragma once

namespace orvo {

// Writes PlatformLangCodes, and PlatformLang unless it already names one of the languages.
void PublishLanguages();

}  // namespace orvo
