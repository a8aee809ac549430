// A compiled package list with some of its strings given other texts in every language before it is installed: a
// package is installed once, where each SetString after it is a search and a copy in every language.
#pragma once

#include <optional>
#include <span>

#include "base/bytes.h"
#include "base/strings.h"
#include "uefi/hii.h"

namespace orvo {

struct PackageText {
  EFI_STRING_ID token;
  String text;
};

// Knows the blocks that our string compiler writes (UEFI 2.10, section 33.3.6.2: UCS-2 strings, two-byte skips and
// the end); nothing when the list holds any other, or is damaged. Tokens that a language lacks stay missing there.
std::optional<Bytes> WithTexts(ByteSpan packageList, std::span<const PackageText> texts);

}  // namespace orvo
