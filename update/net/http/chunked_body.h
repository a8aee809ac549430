// The chunked transfer coding of HTTP/1.1 (RFC 9112 section 7.1), undone as the body arrives, in pieces that may end
// at any byte.
//
// A chunk is its size in hexadecimal digits of either case, with any number of leading zeros, then extensions
// (";name" or ";name=value", the value a token or a quoted string) that mean nothing to us, a line end, the data and
// another line end. A chunk of size 0 ends the data; trailer fields follow it, up to an empty line. A line may end in
// a bare LF as well as in CR LF, as RFC 9112 section 2.2 lets a recipient accept: the body is not passed on, and the
// image it carries is judged by its signature, so the leniency cannot smuggle anything past a second reader.
#pragma once

#include <functional>

#include "base/bytes.h"

namespace orvo::net {

class ChunkedDecoder {
 public:
  enum class Result { NeedMore, Done, Damaged, TooLarge };

  // Both the data and the coded body with its framing are held to `limit` bytes.
  explicit ChunkedDecoder(uint64_t limit) : limit_(limit) {}

  // Takes the coded bytes up to the end of the body and hands the data in them to `take`, which may refuse it (then
  // TooLarge). `used` tells how many of `coded` belonged to the body; the rest, at Done, is the peer's next message.
  Result Decode(ByteSpan coded, size_t& used, const std::function<bool(ByteSpan data)>& take);

  uint64_t DecodedSize() const { return decoded_; }

 private:
  enum class Stage { Size, Data, DataEnd, Trailer, Done };

  Result EndLine();
  Result EndSizeLine();
  Result EndTrailerLine();

  uint64_t limit_;
  Stage stage_ = Stage::Size;
  Ascii line_;  // Without its line end: a chunk's size and extensions, or a trailer field.
  bool sawCarriageReturn_ = false;
  uint64_t left_ = 0;  // Of the current chunk's data.
  uint64_t decoded_ = 0;
  uint64_t coded_ = 0;
  size_t trailerSize_ = 0;
};

// The size that a chunk-size line names, extensions checked and left aside; nothing when the line is not one, or the
// size exceeds `limit`.
enum class ChunkLine { Valid, Damaged, TooLarge };
ChunkLine ParseChunkSizeLine(AsciiView line, uint64_t limit, uint64_t& size);

}  // namespace orvo::net
