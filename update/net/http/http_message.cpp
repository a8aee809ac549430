#include "update/net/http/http_message.h"

#include <algorithm>

namespace orvo::net {
namespace {

constexpr size_t kMaxPathLength = 127;
constexpr size_t kMaxRequestLength = 1023;
constexpr size_t kCodeDigits = 3;

bool IsOneWord(AsciiView text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char unit) { return static_cast<uint8_t>(unit) > ' '; });
}

std::optional<uint64_t> GetResponseCode(AsciiView statusLine) {
  if (!TakeUntil(statusLine, ' ').starts_with("HTTP/")) return std::nullopt;
  const AsciiView code = Trim(TakeUntil(statusLine, ' '));
  return code.size() == kCodeDigits ? ParseUnsigned(code) : std::nullopt;
}

}  // namespace

// Bodies are taken as they are sent, so no other coding is asked for.
std::optional<Ascii> BuildHttpGet(AsciiView host, AsciiView path) {
  if (!IsOneWord(host) || !IsOneWord(path) || path.size() > kMaxPathLength) return std::nullopt;
  Ascii request = "GET ";
  request.append(path).append(" HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\nHost: ");
  request.append(host).append("\r\nConnection: Keep-Alive\r\n\r\n");
  return request.size() <= kMaxRequestLength ? std::optional(request) : std::nullopt;
}

std::optional<HttpResponseHead> ParseHttpResponseHead(AsciiView head) {
  const std::optional<uint64_t> code = GetResponseCode(TakeUntil(head, '\n'));
  if (!code) return std::nullopt;
  HttpResponseHead response{static_cast<unsigned>(*code)};
  while (!head.empty()) {
    AsciiView value = TakeUntil(head, '\n');
    const AsciiView name = TakeUntil(value, ':');
    value = Trim(value);
    if (EqualsIgnoringCase(name, "Content-Length")) {
      response.contentLength = ParseUnsigned(value);
    } else if (EqualsIgnoringCase(name, "Content-Encoding") || EqualsIgnoringCase(name, "Transfer-Encoding")) {
      response.isEncoded |= !EqualsIgnoringCase(value, "identity");
    }
  }
  return response;
}

}  // namespace orvo::net
