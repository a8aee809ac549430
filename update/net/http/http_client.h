// Fetches files with HTTP/1.1 over one kept connection.
#pragma once

#include "base/pool.h"
#include "update/net/http/tcp_connection.h"

namespace orvo::net {

// Both are 0 while nothing is being received.
struct DownloadProgress {
  uint64_t contentLength = 0;
  uint64_t received = 0;
};

class HttpClient {
 public:
  HttpClient(Ipv4Address station, Ipv4Address mask) : endpoints_{.local = {station, mask}, .remotePort = kPort} {}

  EFI_STATUS Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes, Ipv4Address server);
  EFI_STATUS Disconnect();

  // The body of a plain response 200 that states its length; anything else is an error.
  EFI_STATUS Get(AsciiView host, AsciiView path, Buffer& body);

  const DownloadProgress& Progress() const { return progress_; }
  void SetWaitHandler(std::function<void()> handler) { connection_.whileWaiting = std::move(handler); }

 private:
  static constexpr uint16_t kPort = 80;

  // Sends the request and gathers in `start` the response's head, with whatever of the body came along.
  EFI_STATUS HTTP_GET(AsciiView request, Ascii& start);
  EFI_STATUS HTTP_RecieveFile(AsciiView start, Buffer& body);

  TcpEndpoints endpoints_;
  TcpConnection connection_;
  DownloadProgress progress_;
};

}  // namespace orvo::net
