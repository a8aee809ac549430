// FAT keeps short names and volume labels in the OEM code page of the system that wrote them (Microsoft FAT
// specification, section 6.1). Debian's mkfs.fat and mtools write code page 850, Western Europe's, by default.
#pragma once

#include "base/strings.h"

namespace orvo {

// The platform's FAT driver hands each byte of a label over as the character of that number, taken as a signed
// byte: 0x9A arrives as U+FF9A. The bytes from 0x80 on, either way, become their characters in code page 850.
String DecodeOemText(StringView bytes);

}  // namespace orvo
