// The update server's list of images for one board: text in which each entry is three lines, in this order,
//
//   <version> 4802
//   <release-date> 25/04/2027
//   <path> /pub/dir/FILE.zip
//
// and anything around them is ignored.
#pragma once

#include <vector>

#include "base/strings.h"

namespace orvo::net {

struct IndexEntry {
  uint64_t version = 0;
  uint8_t year = 0;  // Since 2000.
  uint8_t month = 0;
  uint8_t day = 0;
  // The directory, without a separator at its end, and the file's name; both in UTF-8 or, when they are not, one
  // unit for each byte. Both are empty when the path has no separator.
  String romPath;
  String name;
  Ascii location;  // The path's bytes as the index gives them, from the first separator.
  bool operator==(const IndexEntry&) const = default;
};

struct UpdateIndex {
  static constexpr uint64_t kVersionWhenEmpty = 315;

  // The entry of the highest version that names a file. Without one it keeps this version and has no name, and the
  // index lists nothing to download.
  IndexEntry newest{kVersionWhenEmpty};
  size_t count = 0;  // Of the complete entries, up to 20; the newest is looked for among the first 100.
};

UpdateIndex AnalyzeIdx(AsciiView text);

}  // namespace orvo::net
