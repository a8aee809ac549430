// The GET request and the head of its response (RFC 9112).
#pragma once

#include "base/bytes.h"

namespace orvo::net {

inline constexpr AsciiView kHttpHeadEnd = "\r\n\r\n";

// Nothing when the path is longer than 127 characters, or either text could break out of its place in the request.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path);

struct HttpResponseHead {
  unsigned code = 0;
  std::optional<uint64_t> contentLength;
  bool isEncoded = false;  // Compressed or chunked, which we cannot undo.
};

// Nothing without a status line.
std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head);

}  // namespace orvo::net
