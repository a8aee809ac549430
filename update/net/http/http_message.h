// The GET request and the head of its response (RFC 9112).
#pragma once

#include "base/bytes.h"

namespace orvo::net {

inline constexpr AsciiView kHttpHeadEnd = "\r\n\r\n";

// Nothing when the path is longer than 127 characters, or either text could break out of its place in the request.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path);

struct HttpResponseHead {
  unsigned code = 0;
  // Without one the body runs until the server closes the connection (RFC 9112 section 6.3).
  std::optional<uint64_t> contentLength;
  bool isEncoded = false;  // Compressed or chunked, which we cannot undo.
  bool closes = false;     // The server closes the connection after this response (RFC 9112 section 9.3).
};

// Nothing without a status line, or with a Content-Length that is not one number, which leaves the body's end unknown.
std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head);

}  // namespace orvo::net
