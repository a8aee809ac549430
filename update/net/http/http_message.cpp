#include "update/net/http/http_message.h"

#include <algorithm>

#include "base/format.h"

namespace orvo::net {
namespace {

constexpr size_t kMaxRequestLength = 1023;  // And its terminating zero.
constexpr size_t kCodeDigits = 3;

// The codes that name another place for the same resource and keep the GET a GET.
enum RedirectionCode : unsigned {
  kMovedPermanently = 301,
  kFound = 302,
  kSeeOther = 303,
  kTemporaryRedirect = 307,
  kPermanentRedirect = 308,
};

// The interim class of codes, and the one of them that is final (RFC 9110 section 15.2).
constexpr unsigned kFirstInterim = 100;
constexpr unsigned kSwitchingProtocols = 101;
constexpr unsigned kFirstSuccessful = 200;

bool IsOneWord(AsciiView text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char unit) { return static_cast<uint8_t>(unit) > ' '; });
}

struct StatusLine {
  AsciiView version;
  std::optional<uint64_t> code;
};

StatusLine ReadStatusLine(AsciiView line) {
  const AsciiView version = TakeUntil(line, ' ');
  if (!version.starts_with("HTTP/")) return {};
  const AsciiView code = Trim(TakeUntil(line, ' '));
  return {version, code.size() == kCodeDigits ? ParseUnsigned(code) : std::nullopt};
}

// Whether a Connection field names the option, among others (RFC 9110 section 7.6.1).
bool NamesOption(AsciiView value, AsciiView option) {
  while (!value.empty()) {
    if (EqualsIgnoringCase(Trim(TakeUntil(value, ',')), option)) return true;
  }
  return false;
}

// A validator is sent back as the server gave it, so it must stay on its line.
bool IsPrintable(AsciiView text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char unit) { return unit >= ' ' && unit <= '~'; });
}

// Strong entity tags only: a weak one may not select a range (RFC 9110 section 13.1.5).
bool IsStrongTag(AsciiView tag) { return tag.size() >= 2 && tag.starts_with('"') && tag.ends_with('"'); }

// "bytes first-last/complete"; an unsatisfied range ("*/complete") or one that ends beyond the body carries nothing.
std::optional<ContentRange> ParseContentRange(AsciiView value) {
  if (!EqualsIgnoringCase(TakeUntil(value, ' '), "bytes")) return std::nullopt;
  const std::optional<uint64_t> first = ParseUnsigned(Trim(TakeUntil(value, '-')));
  const std::optional<uint64_t> last = ParseUnsigned(TakeUntil(value, '/'));
  const std::optional<uint64_t> complete = ParseUnsigned(Trim(value));
  if (!first || !last || !complete || *first > *last || *last >= *complete) return std::nullopt;
  return ContentRange{*first, *last, *complete};
}

// The transfer codings of the Transfer-Encoding fields, in the order they were applied (RFC 9112 section 6.1).
struct TransferCodings {
  unsigned chunked = 0;        // How often chunked is named.
  bool chunkedIsLast = false;  // Whether it was applied last, as it must be.
  bool others = false;         // Compression, or a coding unknown to us.
};

// "identity" is no coding; RFC 9112 has dropped it, but old servers still name it.
void AddTransferCodings(AsciiView value, TransferCodings& codings) {
  while (!value.empty()) {
    AsciiView coding = Trim(TakeUntil(value, ','));
    coding = Trim(TakeUntil(coding, ';'));  // Parameters, which chunked has none of.
    if (coding.empty() || EqualsIgnoringCase(coding, "identity")) continue;
    const bool isChunked = EqualsIgnoringCase(coding, "chunked");
    codings.chunked += isChunked;
    codings.others |= !isChunked;
    codings.chunkedIsLast = isChunked;
  }
}

// A body that is only chunked is decoded, whatever Content-Length says: the Transfer-Encoding overrides it (RFC 9112
// section 6.3). Both at once, or a Transfer-Encoding from an HTTP/1.0 server, means that some hop has framed the
// message doubtfully, so the connection is not used again. A body compressed in transit, or chunked twice, is refused.
void ApplyTransferCodings(const TransferCodings& codings, bool isOldServer, HttpResponseHead& response,
                          bool& keepsConnection) {
  if (codings.chunked == 0 && !codings.others) return;
  if (codings.others || codings.chunked > 1 || !codings.chunkedIsLast) {
    response.isEncoded = true;
    return;
  }
  response.isChunked = true;
  if (response.contentLength || isOldServer) keepsConnection = false;
  response.contentLength.reset();
}

}  // namespace

Ascii EncodePath(AsciiView path) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  constexpr uint8_t kLastControl = 0x20, kFirstBeyondAscii = 0x7F, kNibbleBits = 4, kNibbleMask = 0xF;
  constexpr AsciiView kMarks = "\"#<>\\^`{|}";
  Ascii encoded;
  for (const char unit : path) {
    const auto byte = static_cast<uint8_t>(unit);
    if (byte > kLastControl && byte < kFirstBeyondAscii && kMarks.find(unit) == AsciiView::npos) {
      encoded += unit;
    } else {
      encoded += {'%', kHexDigits[byte >> kNibbleBits], kHexDigits[byte & kNibbleMask]};
    }
  }
  return encoded;
}

// Bodies are taken as they are sent, so no other coding is asked for.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path, const std::optional<RangeRequest>& range) {
  if (!IsOneWord(host) || !IsOneWord(path)) return std::nullopt;
  if (range && !IsPrintable(range->validator)) return std::nullopt;
  Ascii request = "GET ";
  request.append(path).append(" HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\nHost: ");
  request.append(host).append("\r\nConnection: Keep-Alive\r\n");
  if (range) {
    request.append("Range: bytes=").append(ToAscii(Format(u"%ld", range->offset))).append("-\r\n");
    request.append("If-Range: ").append(range->validator).append("\r\n");
  }
  request.append("\r\n");
  return request.size() <= kMaxRequestLength ? std::optional(request) : std::nullopt;
}

// An HTTP/1.0 server closes unless it offers to keep the connection; an HTTP/1.1 one keeps it unless it says close.
std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head) {
  const StatusLine status = ReadStatusLine(TakeUntil(head, '\n'));
  if (!status.code) return std::nullopt;
  HttpResponseHead response{static_cast<unsigned>(*status.code)};
  const bool isOldServer = status.version == "HTTP/1.0";
  bool keepsConnection = !isOldServer;
  AsciiView modified;
  AsciiView date;
  bool hasTransferCoding = false;
  TransferCodings codings;
  while (!head.empty()) {
    AsciiView value = TakeUntil(head, '\n');
    const AsciiView name = TakeUntil(value, ':');
    value = Trim(value);
    if (EqualsIgnoringCase(name, "Content-Length")) {
      const std::optional<uint64_t> length = ParseUnsigned(value);
      if (!length || (response.contentLength && response.contentLength != length)) return std::nullopt;
      response.contentLength = length;
    } else if (EqualsIgnoringCase(name, "Content-Encoding")) {
      response.isEncoded |= !EqualsIgnoringCase(value, "identity");
    } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
      hasTransferCoding = true;
      AddTransferCodings(value, codings);
    } else if (EqualsIgnoringCase(name, "Location")) {
      response.location = value;
    } else if (EqualsIgnoringCase(name, "ETag") && IsStrongTag(value)) {
      response.validator = value;
    } else if (EqualsIgnoringCase(name, "Last-Modified")) {
      modified = value;
    } else if (EqualsIgnoringCase(name, "Date")) {
      date = value;
    } else if (EqualsIgnoringCase(name, "Content-Range")) {
      response.range = ParseContentRange(value);
    } else if (EqualsIgnoringCase(name, "Connection")) {
      keepsConnection = isOldServer ? NamesOption(value, "keep-alive") : !NamesOption(value, "close");
    }
  }
  if (hasTransferCoding) ApplyTransferCodings(codings, isOldServer, response, keepsConnection);
  response.closes = !keepsConnection || (!response.contentLength && !response.isChunked);
  // A modification date is a strong validator only when the reply was sent at least a second later (RFC 9110 section
  // 8.8.2.2); a date of the same second, or none, may hide a change.
  if (response.validator.empty() && !modified.empty() && !date.empty() && modified != date)
    response.validator = modified;
  return response;
}

bool IsRedirection(unsigned code) {
  for (const unsigned redirection : {kMovedPermanently, kFound, kSeeOther, kTemporaryRedirect, kPermanentRedirect})
    if (code == redirection) return true;
  return false;
}

bool IsInterimResponse(unsigned code) {
  return code >= kFirstInterim && code < kFirstSuccessful && code != kSwitchingProtocols;
}

Ascii HttpUrl::Authority() const { return port == kDefaultPort ? host : host + ":" + ToAscii(Format(u"%d", port)); }

namespace {

// The parts of a URI reference (RFC 3986 section 3); an absent part differs from an empty one.
struct Reference {
  std::optional<AsciiView> scheme;
  std::optional<AsciiView> authority;
  AsciiView path;
  std::optional<AsciiView> query;
};

// RFC 3986 appendix B, the fragment already cut off.
Reference SplitReference(AsciiView text) {
  Reference reference;
  const size_t colon = text.find(':');
  if (colon != AsciiView::npos && colon != 0 && colon < text.find_first_of("/?")) {
    reference.scheme = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    const size_t end = std::min(text.find_first_of("/?"), text.size());
    reference.authority = text.substr(0, end);
    text.remove_prefix(end);
  }
  const size_t query = text.find('?');
  reference.path = text.substr(0, query);
  if (query != AsciiView::npos) reference.query = text.substr(query + 1);
  return reference;
}

// RFC 3986 section 5.2.4.
Ascii RemoveDotSegments(AsciiView input) {
  Ascii output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      input = input.size() == 3 ? AsciiView("/") : input.substr(3);
      output.erase(std::min(output.rfind('/'), output.size()));
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const size_t end = std::min(input.find('/', 1), input.size());
      output += input.substr(0, end);
      input.remove_prefix(end);
    }
  }
  return output;
}

// RFC 3986 section 5.2.3, for a base that always has an authority.
Ascii MergePaths(AsciiView base, AsciiView path) {
  const size_t folder = base.rfind('/');
  return folder == AsciiView::npos ? "/" + Ascii(path) : Ascii(base.substr(0, folder + 1)) + Ascii(path);
}

// host [ ":" port ], where an empty port is the default one.
bool ReadAuthority(AsciiView authority, HttpUrl& url) {
  if (authority.find_first_of("@[]%") != AsciiView::npos) return false;
  const size_t colon = authority.rfind(':');
  url.host = Ascii(authority.substr(0, colon));
  url.port = HttpUrl::kDefaultPort;
  if (colon != AsciiView::npos && colon + 1 < authority.size()) {
    const std::optional<uint64_t> port = ParseUnsigned(authority.substr(colon + 1));
    if (!port || *port == 0 || *port > UINT16_MAX) return false;
    url.port = static_cast<uint16_t>(*port);
  }
  return !url.host.empty() && IsOneWord(url.host);
}

}  // namespace

LocationKind ResolveLocation(AsciiView location, const HttpUrl& base, HttpUrl& resolved) {
  Reference reference = SplitReference(Trim(location.substr(0, location.find('#'))));
  if (reference.scheme && EqualsIgnoringCase(*reference.scheme, "https")) return LocationKind::Secure;
  if (reference.scheme && !EqualsIgnoringCase(*reference.scheme, "http")) return LocationKind::Unusable;
  const size_t baseQuery = std::min(base.target.find('?'), base.target.size());
  const AsciiView basePath = AsciiView(base.target).substr(0, baseQuery);
  Ascii path;
  std::optional<AsciiView> query = reference.query;
  if (reference.scheme || reference.authority) {
    // An http URL without an authority has no host to go to.
    if (!reference.authority || !ReadAuthority(*reference.authority, resolved)) return LocationKind::Unusable;
    path = RemoveDotSegments(reference.path);
  } else {
    resolved.host = base.host;
    resolved.port = base.port;
    if (reference.path.empty()) {
      path = basePath;
      if (!query && baseQuery < base.target.size()) query = AsciiView(base.target).substr(baseQuery + 1);
    } else {
      path = RemoveDotSegments(reference.path.starts_with('/') ? Ascii(reference.path)
                                                               : MergePaths(basePath, reference.path));
    }
  }
  // An empty path of an http URL is "/" in a request (RFC 9112 section 3.2.1).
  resolved.target = (path.starts_with('/') ? path : "/" + path) + (query ? "?" + Ascii(*query) : Ascii());
  return LocationKind::Plain;
}

}  // namespace orvo::net
