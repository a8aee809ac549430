#include "update/net/http/http_client.h"

#include <algorithm>

#include "update/net/http/http_message.h"

namespace orvo::net {
namespace {

constexpr unsigned kHttpOk = 200;
constexpr unsigned kMaxRedirections = 5;
constexpr size_t kSegmentSize = 4 * kKiB;
constexpr size_t kMaxHeadSize = 16 * kKiB;
constexpr size_t kMaxBodySize = 64 * kMiB;
constexpr size_t kFirstRoom = 64 * kKiB;  // For a body of unknown length; it doubles as it fills.
constexpr uint64_t kUnknownLength = UINT64_MAX;
// How often one request is made again after its connection was lost, in all and in a row without a new byte of the
// body. Each time costs at most a connection's time-out and the stall limit, so the user's wait stays bounded.
constexpr unsigned kMaxReconnections = 32;
constexpr unsigned kMaxFruitlessReconnections = 3;

// Classes of status code (RFC 9110 section 15).
constexpr unsigned kClientErrors = 400;
constexpr unsigned kServerErrors = 500;
constexpr unsigned kNoMoreClasses = 600;

// The server has no such file for us, is in trouble itself, or answers with something that we cannot follow.
EFI_STATUS FailureOfCode(unsigned code) {
  if (code >= kClientErrors && code < kServerErrors) return EFI_NOT_FOUND;
  if (code >= kServerErrors && code < kNoMoreClasses) return EFI_NOT_READY;
  return EFI_UNSUPPORTED;
}

// What the response itself decided: a refusal, a fault of it, or a redirection. Asking again would bring the same.
bool IsAnswer(EFI_STATUS status) {
  for (const EFI_STATUS answer :
       {EFI_NOT_FOUND, EFI_NOT_READY, EFI_UNSUPPORTED, EFI_PROTOCOL_ERROR, EFI_BAD_BUFFER_SIZE, EFI_OUT_OF_RESOURCES,
        EFI_END_OF_MEDIA, EFI_INVALID_PARAMETER, EFI_SECURITY_VIOLATION})
    if (status == answer) return true;
  return false;
}

// Any other failure is the connection's: it stalled, or went away (a kept one that the server has closed since gives
// EFI_ACCESS_DENIED or EFI_CONNECTION_FIN), so the request may be made again.
bool IsConnectionLost(EFI_STATUS status) { return EFI_ERROR(status) && !IsAnswer(status); }

// Doubles the room for a body, keeping the bytes used. It ends one byte beyond the largest body, so that a longer one
// shows.
EFI_STATUS Grow(Buffer& room, size_t used) {
  if (room.size() > kMaxBodySize) return EFI_BAD_BUFFER_SIZE;
  Buffer larger = Buffer::AllocateUninitialized(std::clamp(room.size() * 2, kFirstRoom, kMaxBodySize + 1));
  if (!larger) return EFI_OUT_OF_RESOURCES;
  CopyBytes(larger.Span(), room.Span().first(used));
  room = std::move(larger);
  return EFI_SUCCESS;
}

// Room for exactly `size` bytes, keeping the bytes used.
EFI_STATUS Resize(Buffer& room, size_t size, size_t used) {
  if (size > kMaxBodySize) return EFI_BAD_BUFFER_SIZE;
  Buffer sized = Buffer::AllocateUninitialized(size);
  if (!sized) return EFI_OUT_OF_RESOURCES;
  CopyBytes(sized.Span(), room.Span().first(std::min(used, size)));
  room = std::move(sized);
  return EFI_SUCCESS;
}

// A text of ours, or an address in dotted form, is looked up no further.
std::optional<Ipv4Address> AddressLiteral(AsciiView host) {
  String text;
  for (const char unit : host) text += static_cast<char16_t>(static_cast<uint8_t>(unit));
  return ParseIpv4Address(text);
}

}  // namespace

EFI_STATUS HttpClient::Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes, Ipv4Address server) {
  DebugPrint("HTTP Connect\n");
  endpoints_.card = card;
  endpoints_.local.routes.assign(routes.begin(), routes.end());
  endpoints_.remote = home_ = server;
  endpoints_.remotePort = kPort;
  const EFI_STATUS status = connection_.Connect(endpoints_);
  if (!EFI_ERROR(status)) DebugPrint("HTTP Start\n");
  return status;
}

EFI_STATUS HttpClient::Disconnect() {
  DebugPrint("HTTP Disconnect\n");
  return connection_.Close();
}

// Release hosters send the client on to download hosts, or to signed links on their own host; each step is logged.
EFI_STATUS HttpClient::Get(AsciiView host, AsciiView path, Buffer& body) {
  HttpUrl url{.host = Ascii(host), .target = Ascii(path)};
  for (unsigned step = 0;; ++step) {
    Ascii location;
    EFI_STATUS status = Reach(url, host);
    if (!EFI_ERROR(status)) status = GetOnce(url.Authority(), url.target, body, location);
    if (status != EFI_END_OF_MEDIA) return status;
    DebugPrint("HTTP redirected to %a\n", location);
    if (step == kMaxRedirections) return LogIfFailed(EFI_NOT_READY, "HTTP redirected too often\n");
    HttpUrl next;
    const LocationKind kind = ResolveLocation(location, url, next);
    if (kind == LocationKind::Secure) return LogIfFailed(EFI_SECURITY_VIOLATION, "HTTP redirected to https\n");
    // Some servers send the new place's bytes as they are.
    next.target = EncodePath(next.target);
    if (kind != LocationKind::Plain || !BuildHttpGet(next.Authority(), next.target))
      return LogIfFailed(EFI_NOT_FOUND, "HTTP redirection cannot be followed\n");
    url = std::move(next);
    DebugPrint("HTTP redirection %d: GET %a from %a\n", step + 1, url.target, url.Authority());
  }
}

EFI_STATUS HttpClient::Reach(const HttpUrl& url, AsciiView homeHost) {
  Ipv4Address address = home_;
  if (!EqualsIgnoringCase(url.host, homeHost)) {
    const std::optional<Ipv4Address> literal = AddressLiteral(url.host);
    EFI_STATUS status = literal ? EFI_SUCCESS : resolver_ ? resolver_(url.host, address) : EFI_UNSUPPORTED;
    if (literal) address = *literal;
    if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP host not resolved: %r\n");
    DebugPrint("HTTP host %a is %s\n", url.host, DottedText(address));
  }
  if (address == endpoints_.remote && url.port == endpoints_.remotePort) return EFI_SUCCESS;
  connection_.Abort();
  endpoints_.remote = address;
  endpoints_.remotePort = url.port;
  DebugPrint("HTTP connecting to %s port %d\n", DottedText(address), url.port);
  return connection_.Connect(endpoints_);
}

EFI_STATUS HttpClient::GetOnce(AsciiView host, AsciiView path, Buffer& body, Ascii& location) {
  if (!BuildHttpGet(host, path)) return LogIfFailed(EFI_INVALID_PARAMETER, "GET Fail\n");
  progress_ = {};
  validator_.clear();
  EFI_STATUS status = Exchange(host, path, body, location);
  // Servers close a kept connection that has been idle, as it is while the user reads a question, and a lossy link
  // stalls one for longer than the server's backed-off resends are worth waiting for.
  uint64_t mostHeld = progress_.received;
  for (unsigned again = 0, fruitless = 0;
       IsConnectionLost(status) && again < kMaxReconnections && fruitless < kMaxFruitlessReconnections; ++again) {
    DebugPrint("HTTP connection lost (%r) with %ld of %ld bytes, connecting again\n", status, progress_.received,
               progress_.contentLength);
    connection_.Abort();
    status = connection_.Connect(endpoints_);
    if (!EFI_ERROR(status)) status = Exchange(host, path, body, location);
    fruitless = progress_.received > mostHeld ? 0 : fruitless + 1;
    mostHeld = std::max(mostHeld, progress_.received);
  }

  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  progress_ = {};
  if (EFI_ERROR(status)) {
    body = {};
    // The rest of this response must not be taken for the next; a redirection has been read to its end.
    if (status != EFI_END_OF_MEDIA) connection_.Abort();
  }
  return status;
}

EFI_STATUS HttpClient::Exchange(AsciiView host, AsciiView path, Buffer& body, Ascii& location) {
  const std::optional<RangeRequest> range = MissingRange();
  const std::optional<Ascii> request = BuildHttpGet(host, path, range);
  if (!request) return LogIfFailed(EFI_INVALID_PARAMETER, "GET Fail\n");
  Ascii start;
  const EFI_STATUS status = HTTP_GET(*request, start);
  return EFI_ERROR(status) ? status : HTTP_RecieveFile(start, range, body, location);
}

// Only a body whose end is framed has a validator kept for it: one that ends at the close cannot be told cut.
std::optional<RangeRequest> HttpClient::MissingRange() const {
  if (progress_.received == 0 || validator_.empty()) return std::nullopt;
  return RangeRequest{progress_.received, validator_};
}

// The rest of the very body that is held, and nothing else, may be appended to it. A chunked body's length shows
// first in the range.
bool HttpClient::Continues(const HttpResponseHead& head, const RangeRequest& range) const {
  if (!head.range || head.range->first != range.offset || head.range->last + 1 != head.range->complete) return false;
  const uint64_t complete = head.range->complete;
  const bool isKnown = progress_.contentLength != kUnknownLength;
  return (!isKnown || complete == progress_.contentLength) &&
         head.contentLength.value_or(complete - range.offset) == complete - range.offset;
}

EFI_STATUS HttpClient::HTTP_GET(AsciiView request, Ascii& start) {
  DebugPrint("TransferData = %a\n", request);
  EFI_STATUS status = connection_.Transmit(ElementBytes(request));
  DebugPrint("HttpTransmit Status = %r\n", status);
  if (EFI_ERROR(status)) return LogIfFailed(status, "GET Fail\n");

  Bytes segment(kSegmentSize);
  size_t interimSize = 0;  // What interim responses took of the head's room.
  for (;;) {
    const size_t headEnd = start.find(kHttpHeadEnd);
    if (headEnd == Ascii::npos) {
      if (interimSize + start.size() > kMaxHeadSize) return EFI_PROTOCOL_ERROR;
      size_t count = 0;
      status = connection_.Receive(segment, count);
      if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
      start += AsAscii(ByteSpan(segment).first(count));
      continue;
    }
    // An interim response comes before the final one and has no body: what follows its empty line is the next head.
    const size_t headSize = headEnd + kHttpHeadEnd.size();
    const std::optional<HttpResponseHead> head = ParseHttpResponseHead(AsciiView(start).substr(0, headSize));
    if (!head || !IsInterimResponse(head->code)) return EFI_SUCCESS;
    DebugPrint("HTTP interim response %d\n", head->code);
    interimSize += headSize;
    start.erase(0, headSize);
  }
}

EFI_STATUS HttpClient::HTTP_RecieveFile(AsciiView start, const std::optional<RangeRequest>& range, Buffer& body,
                                        Ascii& location) {
  const size_t headSize = start.find(kHttpHeadEnd) + kHttpHeadEnd.size();
  const std::optional<HttpResponseHead> head = ParseHttpResponseHead(start.substr(0, headSize));
  if (!head) return EFI_PROTOCOL_ERROR;
  DebugPrint("GetResponseCode 2 code = %d\n", head->code);
  const bool isRedirected = IsRedirection(head->code) && !head->location.empty();
  const bool isResumed = range && head->code == kHttpPartialContent;
  if (head->code != kHttpOk && !isRedirected && !isResumed) return FailureOfCode(head->code);
  if (head->isEncoded) return EFI_UNSUPPORTED;
  if (isResumed && !Continues(*head, *range)) return LogIfFailed(EFI_PROTOCOL_ERROR, "HTTP range does not fit\n");

  // A server that ignores the range, or has another file now, sends the whole body again (RFC 9110 section 13.1.5).
  if (head->code == kHttpOk) validator_ = head->contentLength || head->isChunked ? head->validator : Ascii();
  const ByteSpan early = ElementBytes(start.substr(headSize));
  EFI_STATUS status = EFI_SUCCESS;
  bool isLeftOver = false;  // Bytes behind the body, which belong to no response of ours.
  if (isResumed) {
    DebugPrint("HTTP resumed at %ld of %ld bytes\n", range->offset, head->range->complete);
    status = ReceiveResumed(*head, early, body, isLeftOver);
  } else if (head->isChunked) {
    DebugPrint("MediaDataSize = in chunks\n");
    progress_ = {kUnknownLength, 0};
    body = {};
    status = ReceiveChunked(early, body, isLeftOver);
  } else {
    status =
        head->contentLength ? ReceiveKnownLength(*head->contentLength, early, body) : ReceiveUntilClose(early, body);
  }
  // The next request needs a connection of its own.
  if (!EFI_ERROR(status) && (head->closes || isLeftOver)) connection_.Close();
  if (EFI_ERROR(status) || !isRedirected) return status;
  location = head->location;
  return EFI_END_OF_MEDIA;
}

EFI_STATUS HttpClient::ReceiveKnownLength(uint64_t length, ByteSpan early, Buffer& body) {
  DebugPrint("MediaDataSize = %d\n", length);
  if (length > kMaxBodySize) return EFI_BAD_BUFFER_SIZE;
  body = Buffer::AllocateUninitialized(length);
  if (!body) return EFI_OUT_OF_RESOURCES;
  progress_ = {body.size(), 0};
  return ReceiveRest(early, body);
}

EFI_STATUS HttpClient::ReceiveRest(ByteSpan early, Buffer& body) {
  progress_.received += CopyBytes(body.Span().subspan(progress_.received), early);
  while (progress_.received < body.size()) {
    size_t count = 0;
    const EFI_STATUS status = connection_.Receive(body.Span().subspan(progress_.received), count);
    if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
    progress_.received += count;
  }
  return EFI_SUCCESS;
}

EFI_STATUS HttpClient::ReceiveResumed(const HttpResponseHead& head, ByteSpan early, Buffer& body, bool& isLeftOver) {
  const uint64_t complete = head.range->complete;
  progress_.contentLength = complete;
  if (!head.isChunked) {
    const EFI_STATUS status = body.size() == complete ? EFI_SUCCESS : Resize(body, complete, progress_.received);
    return EFI_ERROR(status) ? status : ReceiveRest(early, body);
  }
  const EFI_STATUS status = ReceiveChunked(early, body, isLeftOver);
  if (EFI_ERROR(status)) return status;
  return progress_.received == complete ? EFI_SUCCESS : LogIfFailed(EFI_PROTOCOL_ERROR, "HTTP range does not fit\n");
}

// The data is appended to what is held of the body, so that a chunked body cut short can be resumed.
EFI_STATUS HttpClient::ReceiveChunked(ByteSpan early, Buffer& body, bool& isLeftOver) {
  EFI_STATUS status = EFI_SUCCESS;
  const auto take = [&](ByteSpan data) {
    while (!EFI_ERROR(status) && body.size() - progress_.received < data.size())
      status = Grow(body, progress_.received);
    if (EFI_ERROR(status)) return false;
    progress_.received += CopyBytes(body.Span().subspan(progress_.received), data);
    return true;
  };
  ChunkedDecoder decoder(kMaxBodySize - progress_.received);
  Bytes segment(kSegmentSize);
  for (ByteSpan coded = early;;) {
    size_t used = 0;
    const ChunkedDecoder::Result result = decoder.Decode(coded, used, take);
    if (result == ChunkedDecoder::Result::Done) {
      isLeftOver = used < coded.size();
      body.Truncate(progress_.received);
      return EFI_SUCCESS;
    }
    if (result == ChunkedDecoder::Result::Damaged) return LogIfFailed(EFI_PROTOCOL_ERROR, "HTTP chunks damaged\n");
    if (result == ChunkedDecoder::Result::TooLarge) return EFI_ERROR(status) ? status : EFI_BAD_BUFFER_SIZE;
    size_t count = 0;
    status = connection_.Receive(segment, count);
    if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
    coded = ByteSpan(segment).first(count);
  }
}

// Only the close tells a complete body from a cut one here; an archive's own checks tell them apart later.
EFI_STATUS HttpClient::ReceiveUntilClose(ByteSpan early, Buffer& body) {
  DebugPrint("MediaDataSize = until the server closes\n");
  progress_ = {kUnknownLength, 0};
  Buffer room;
  EFI_STATUS status = Grow(room, 0);
  if (!EFI_ERROR(status)) progress_.received = CopyBytes(room, early);
  while (!EFI_ERROR(status)) {
    if (progress_.received == room.size()) status = Grow(room, progress_.received);
    if (EFI_ERROR(status)) break;
    size_t count = 0;
    status = connection_.Receive(room.Span().subspan(progress_.received), count);
    progress_.received += count;
  }
  if (status != EFI_CONNECTION_FIN) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
  room.Truncate(progress_.received);
  body = std::move(room);
  return EFI_SUCCESS;
}

}  // namespace orvo::net
