#include "update/net/http/http_client.h"

#include "update/net/http/http_message.h"

namespace orvo::net {
namespace {

constexpr unsigned kHttpOk = 200;
constexpr size_t kSegmentSize = 4 * kKiB;
constexpr size_t kMaxHeadSize = 16 * kKiB;
constexpr size_t kMaxBodySize = 64 * kMiB;

}  // namespace

EFI_STATUS HttpClient::Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes, Ipv4Address server) {
  DebugPrint("HTTP Connect\n");
  endpoints_.card = card;
  endpoints_.local.routes.assign(routes.begin(), routes.end());
  endpoints_.remote = server;
  const EFI_STATUS status = connection_.Connect(endpoints_);
  if (!EFI_ERROR(status)) DebugPrint("HTTP Start\n");
  return status;
}

EFI_STATUS HttpClient::Disconnect() {
  DebugPrint("HTTP Disconnect\n");
  return connection_.Close();
}

EFI_STATUS HttpClient::Get(AsciiView host, AsciiView path, Buffer& body) {
  const std::optional<Ascii> request = BuildHttpGet(host, path);
  if (!request) return LogIfFailed(EFI_INVALID_PARAMETER, "GET Fail\n");

  Ascii start;
  EFI_STATUS status = HTTP_GET(*request, start);
  // Servers close a kept connection that has been idle, as it is while the user reads a question.
  if (EFI_ERROR(status) && status != EFI_TIMEOUT && start.empty()) {
    status = connection_.Connect(endpoints_);
    if (!EFI_ERROR(status)) status = HTTP_GET(*request, start);
  }
  if (!EFI_ERROR(status)) status = HTTP_RecieveFile(start, body);

  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  progress_ = {};
  if (EFI_ERROR(status)) {
    body = {};
    connection_.Abort();  // The rest of this response must not be taken for the next.
  }
  return status;
}

EFI_STATUS HttpClient::HTTP_GET(AsciiView request, Ascii& start) {
  DebugPrint("TransferData = %a\n", request);
  EFI_STATUS status = connection_.Transmit(ElementBytes(request));
  DebugPrint("HttpTransmit Status = %r\n", status);
  if (EFI_ERROR(status)) return LogIfFailed(status, "GET Fail\n");

  Bytes segment(kSegmentSize);
  while (start.find(kHttpHeadEnd) == Ascii::npos) {
    if (start.size() > kMaxHeadSize) return EFI_PROTOCOL_ERROR;
    size_t count = 0;
    status = connection_.Receive(segment, count);
    if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
    start += AsAscii(ByteSpan(segment).first(count));
  }
  return EFI_SUCCESS;
}

EFI_STATUS HttpClient::HTTP_RecieveFile(AsciiView start, Buffer& body) {
  const size_t headSize = start.find(kHttpHeadEnd) + kHttpHeadEnd.size();
  const std::optional<HttpResponseHead> head = ParseHttpResponseHead(start.substr(0, headSize));
  if (!head) return EFI_PROTOCOL_ERROR;
  DebugPrint("GetResponseCode 2 code = %d\n", head->code);
  if (head->code != kHttpOk) return EFI_NOT_FOUND;
  if (head->isEncoded || !head->contentLength) return EFI_UNSUPPORTED;
  DebugPrint("MediaDataSize = %d\n", *head->contentLength);
  if (*head->contentLength > kMaxBodySize) return EFI_BAD_BUFFER_SIZE;

  body = Buffer::AllocateUninitialized(*head->contentLength);
  if (!body) return EFI_OUT_OF_RESOURCES;
  progress_ = {body.size(), CopyBytes(body, ElementBytes(start.substr(headSize)))};
  while (progress_.received < body.size()) {
    size_t count = 0;
    const EFI_STATUS status = connection_.Receive(body.Span().subspan(progress_.received), count);
    if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP Receive Fail: %r\n");
    progress_.received += count;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo::net
