// The GET request and the head of its response (RFC 9112).
#pragma once

#include "base/bytes.h"

namespace orvo::net {

inline constexpr AsciiView kHttpHeadEnd = "\r\n\r\n";

// The path with the bytes that may not stand in a request's target as they are percent-encoded (RFC 3986 sections
// 2.1 and 3.3): blanks, controls, bytes beyond ASCII and a few marks. A '%' is taken to start an encoding already.
Ascii EncodePath(AsciiView path);

// Asks for the rest of a body from `offset` on, if the file is still the one that `validator` names: a strong entity
// tag or a modification date (RFC 9110 sections 14.2 and 13.1.5).
struct RangeRequest {
  uint64_t offset = 0;
  AsciiView validator;
};

// Nothing when the path is longer than 127 characters, or a text could break out of its place in the request.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path, const std::optional<RangeRequest>& range = {});

// The part of the body that a response 206 carries (RFC 9110 section 14.4).
struct ContentRange {
  uint64_t first = 0;
  uint64_t last = 0;
  uint64_t complete = 0;  // The whole body's length.
};

struct HttpResponseHead {
  unsigned code = 0;
  // Without one the body runs until the server closes the connection (RFC 9112 section 6.3).
  std::optional<uint64_t> contentLength;
  bool isEncoded = false;  // Compressed or chunked, which we cannot undo.
  bool closes = false;     // The server closes the connection after this response (RFC 9112 section 9.3).
  Ascii location;          // Where a redirection points.
  Ascii validator;         // The strong entity tag, or else the modification date: what a later range may ask for.
  std::optional<ContentRange> range;
};

inline constexpr unsigned kHttpPartialContent = 206;

// Whether the code sends the client to the Location (RFC 9110 section 15.4).
bool IsRedirection(unsigned code);

// The path on the same host that a Location names, relative to the path that was asked for; nothing for another host
// or scheme (RFC 3986 section 5.2). A port, when named, is 80.
std::optional<Ascii> RedirectedPath(AsciiView location, AsciiView host, AsciiView path);

// Nothing without a status line, or with a Content-Length that is not one number, which leaves the body's end unknown.
std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head);

}  // namespace orvo::net
