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

// Nothing when the request would not fit its buffer of 1024 bytes, or a text could break out of its place in it.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path, const std::optional<RangeRequest>& range = {});

// The part of the body that a response 206 carries (RFC 9110 section 14.4).
struct ContentRange {
  uint64_t first = 0;
  uint64_t last = 0;
  uint64_t complete = 0;  // The whole body's length.
};

struct HttpResponseHead {
  unsigned code = 0;
  // The length of the body when it frames it. Without one, and not chunked, the body runs until the server closes the
  // connection (RFC 9112 section 6.3).
  std::optional<uint64_t> contentLength;
  bool isChunked = false;  // The only transfer coding, which RFC 9112 section 7.1 has every HTTP/1.1 client undo.
  bool isEncoded = false;  // A content coding, or another transfer coding: compressed, which we do not undo.
  bool closes = false;     // The server closes the connection after this response (RFC 9112 section 9.3).
  Ascii location;          // Where a redirection points.
  Ascii validator;         // The strong entity tag, or else the modification date: what a later range may ask for.
  std::optional<ContentRange> range;
};

inline constexpr unsigned kHttpPartialContent = 206;

// Whether the code sends the client to the Location (RFC 9110 section 15.4).
bool IsRedirection(unsigned code);

// Whether the code is an interim response (RFC 9110 section 15.2), such as 100 Continue or 103 Early Hints, which a
// server may send before the final one and which ends at its empty line (RFC 9112 section 6.3). 101 Switching
// Protocols answers only an Upgrade, which we never ask for, and so counts as final.
bool IsInterimResponse(unsigned code);

// A resource on a server of plain HTTP: its host name or address, port, and the target that a request names there.
struct HttpUrl {
  static constexpr uint16_t kDefaultPort = 80;

  Ascii host;
  uint16_t port = kDefaultPort;
  Ascii target = "/";  // The path and the query.

  // What the Host field names (RFC 9110 section 7.2): the port only when it is not the default.
  Ascii Authority() const;
};

enum class LocationKind { Plain, Secure, Unusable };

// The URL that a Location names, resolved against the one that was asked for as RFC 3986 section 5.2 resolves a
// reference, dot segments removed; the fragment is the client's own and is dropped. Secure for an https URL, which
// needs TLS; Unusable for any other scheme, user information in the authority (RFC 9110 section 4.2.4), an IPv6 literal
// or a port that is not one.
LocationKind ResolveLocation(AsciiView location, const HttpUrl& base, HttpUrl& resolved);

// Nothing without a status line, or with a Content-Length that is not one number, which leaves the body's end unknown.
std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head);

}  // namespace orvo::net
