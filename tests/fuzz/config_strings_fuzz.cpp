// Configuration strings come from other drivers, option ROMs among them.
#include <cstdlib>

#include "base/config_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvo;
  const ByteSpan input(data, size);
  const String text = ToUtf16(AsAscii(input));
  ValidateConfigResults(text);
  // Width 0 gives DecodeBlocks and DecodeNameValue an empty destination.
  for (const size_t width : {0, 3, 21}) {
    Bytes value(width);
    DecodeBlocks(text, value, width);
    DecodeNameValue(text, u"Lang", value);
  }

  // Encoding and decoding must be inverses: DecodeBlocks has to accept what EncodeBlock wrote and
  // restore the same bytes.
  Bytes decoded(size);
  if (!DecodeBlocks(EncodeBlock(input), decoded) || !SameBytes(decoded, input)) std::abort();
  return 0;
}
