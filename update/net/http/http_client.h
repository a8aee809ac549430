// Fetches files with HTTP/1.1 over one kept connection.
#pragma once

#include "base/pool.h"
#include "update/net/http/chunked_body.h"
#include "update/net/http/http_message.h"
#include "update/net/http/tcp_connection.h"

namespace orvo::net {

// Both are 0 while nothing is being received. A body of unknown length has the length UINT64_MAX.
struct DownloadProgress {
  uint64_t contentLength = 0;
  uint64_t received = 0;
};

// Finds the address of a host name that a redirection names.
using HostResolver = std::function<EFI_STATUS(AsciiView host, Ipv4Address& address)>;

class HttpClient {
 public:
  HttpClient(Ipv4Address station, Ipv4Address mask) : endpoints_{.local = {station, mask}, .remotePort = kPort} {}

  // To the update server, whose name each Get names.
  EFI_STATUS Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes, Ipv4Address server);
  EFI_STATUS Disconnect();

  // The body of a plain response 200, which states its length, comes in chunks, or ends where the server closes. A
  // redirection (RFC 9110 section 15.4) is followed up to five steps, to any server of plain HTTP, each on its own
  // connection. A connection that stalls or ends early is made again, a bounded number of times, and a body whose
  // length or chunks and validator are known is resumed where it stopped (RFC 9110 section 14); any other starts over.
  // Anything else is an error: EFI_NOT_FOUND when the server refuses the request or redirects it where no request can
  // follow; EFI_SECURITY_VIOLATION when it redirects to https; EFI_NOT_READY when it fails (5xx) or redirects on and
  // on; EFI_UNSUPPORTED, EFI_PROTOCOL_ERROR or EFI_BAD_BUFFER_SIZE for a response that we cannot use; and the
  // connection's or the lookup's error when either fails on the way.
  EFI_STATUS Get(AsciiView host, AsciiView path, Buffer& body);

  void SetHostResolver(HostResolver resolver) { resolver_ = std::move(resolver); }

  const DownloadProgress& Progress() const { return progress_; }
  void SetWaitHandler(std::function<void()> handler) { connection_.whileWaiting = std::move(handler); }

 private:
  static constexpr uint16_t kPort = 80;

  // One resource, over as many connections as it takes; EFI_END_OF_MEDIA when the response, read to its end,
  // redirects to `location`.
  EFI_STATUS GetOnce(AsciiView host, AsciiView path, Buffer& body, Ascii& location);
  // One request and its response, for the part of the body that is still missing.
  EFI_STATUS Exchange(AsciiView host, AsciiView path, Buffer& body, Ascii& location);
  // Sends the request and gathers in `start` the response's head, with whatever of the body came along.
  EFI_STATUS HTTP_GET(AsciiView request, Ascii& start);
  EFI_STATUS HTTP_RecieveFile(AsciiView start, const std::optional<RangeRequest>& range, Buffer& body, Ascii& location);
  EFI_STATUS ReceiveKnownLength(uint64_t length, ByteSpan early, Buffer& body);
  EFI_STATUS ReceiveRest(ByteSpan early, Buffer& body);
  EFI_STATUS ReceiveUntilClose(ByteSpan early, Buffer& body);
  EFI_STATUS ReceiveChunked(ByteSpan early, Buffer& body, bool& isLeftOver);
  EFI_STATUS ReceiveResumed(const HttpResponseHead& head, ByteSpan early, Buffer& body, bool& isLeftOver);
  // Points the connection at the server of `url`: the update server for its own name, else the address that the
  // name has now. A connection that goes elsewhere is dropped.
  EFI_STATUS Reach(const HttpUrl& url, AsciiView homeHost);
  // The part of the body to ask for, when what is held of it can be continued.
  std::optional<RangeRequest> MissingRange() const;
  bool Continues(const HttpResponseHead& head, const RangeRequest& range) const;

  TcpEndpoints endpoints_;
  Ipv4Address home_{};  // The update server's address.
  HostResolver resolver_;
  TcpConnection connection_;
  DownloadProgress progress_;
  Ascii validator_;  // Of the body being received, when it states its length.
};

}  // namespace orvo::net
