#include "update/net/http/http_message.h"

#include <algorithm>

#include "base/format.h"

namespace orvo::net {
namespace {

constexpr size_t kMaxPathLength = 127;
constexpr size_t kMaxRequestLength = 1023;
constexpr size_t kCodeDigits = 3;

constexpr AsciiView kScheme = "http://";
constexpr AsciiView kDefaultPort = ":80";

// The codes that name another place for the same resource and keep the GET a GET.
enum RedirectionCode : unsigned {
  kMovedPermanently = 301,
  kFound = 302,
  kSeeOther = 303,
  kTemporaryRedirect = 307,
  kPermanentRedirect = 308,
};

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
  if (!IsOneWord(host) || !IsOneWord(path) || path.size() > kMaxPathLength) return std::nullopt;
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
  while (!head.empty()) {
    AsciiView value = TakeUntil(head, '\n');
    const AsciiView name = TakeUntil(value, ':');
    value = Trim(value);
    if (EqualsIgnoringCase(name, "Content-Length")) {
      const std::optional<uint64_t> length = ParseUnsigned(value);
      if (!length || (response.contentLength && response.contentLength != length)) return std::nullopt;
      response.contentLength = length;
    } else if (EqualsIgnoringCase(name, "Content-Encoding") || EqualsIgnoringCase(name, "Transfer-Encoding")) {
      response.isEncoded |= !EqualsIgnoringCase(value, "identity");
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
  response.closes = !keepsConnection || !response.contentLength;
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

std::optional<Ascii> RedirectedPath(AsciiView location, AsciiView host, AsciiView path) {
  location = location.substr(0, location.find('#'));  // A fragment is the client's own.
  if (location.empty()) return std::nullopt;
  const bool hasScheme =
      location.size() >= kScheme.size() && EqualsIgnoringCase(location.substr(0, kScheme.size()), kScheme);
  if (hasScheme || location.starts_with("//")) {
    location.remove_prefix(hasScheme ? kScheme.size() : 2);
    const size_t pathStart = std::min(location.find_first_of("/?"), location.size());
    AsciiView authority = location.substr(0, pathStart);
    if (authority.ends_with(kDefaultPort)) authority.remove_suffix(kDefaultPort.size());
    if (!EqualsIgnoringCase(authority, host)) return std::nullopt;
    location.remove_prefix(pathStart);
    return location.starts_with('/') ? Ascii(location) : "/" + Ascii(location);
  }
  if (location.find(':') < location.find_first_of("/?")) return std::nullopt;  // Another scheme.
  if (location.starts_with('/')) return Ascii(location);
  // Relative to the folder of the path asked for.
  const AsciiView folder = path.substr(0, path.substr(0, path.find('?')).rfind('/') + 1);
  return Ascii(folder.empty() ? "/" : folder) + Ascii(location);
}

}  // namespace orvo::net
