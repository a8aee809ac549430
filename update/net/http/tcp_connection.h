// One outgoing TCP connection. Every operation polls until it is done, and none waits without a limit.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "uefi/tcp4.h"
#include "update/net/transport.h"

namespace orvo::net {

struct TcpEndpoints {
  EFI_HANDLE card = nullptr;
  Ipv4Lease local;
  Ipv4Address remote{};
  uint16_t remotePort = 0;
};

class TcpConnection {
 public:
  // Drops an earlier connection.
  EFI_STATUS Connect(const TcpEndpoints& endpoints);
  EFI_STATUS Transmit(ByteSpan data);

  // Takes what has arrived, at least a byte. EFI_CONNECTION_FIN when the peer has closed, EFI_TIMEOUT (and the
  // connection dropped) when nothing came for a while.
  EFI_STATUS Receive(MutableByteSpan buffer, size_t& count);

  EFI_STATUS Close();
  void Abort() { tcp_.Close(); }

  // Called between polls, at the caller's task priority.
  std::function<void()> whileWaiting;

 private:
  EFI_STATUS Configure(const TcpEndpoints& endpoints);

  // Waits for an operation that began with `started`. A time-out drops the connection, and with it the token.
  template <typename Token>
  EFI_STATUS Await(EFI_STATUS started, Completion<Token>& token, uint64_t milliseconds);

  Completion<EFI_COMPLETION_TOKEN> connected_;
  Completion<EFI_TCP4_IO_TOKEN> transferred_;
  Completion<EFI_TCP4_CLOSE_TOKEN> closed_;
  ServiceChild<EFI_TCP4_PROTOCOL> tcp_;
};

}  // namespace orvo::net
