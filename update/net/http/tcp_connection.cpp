#include "update/net/http/tcp_connection.h"

#include <algorithm>

namespace orvo::net {
namespace {

using Tcp = EFI_TCP4_PROTOCOL;

constexpr uint64_t kIdleLimitMilliseconds = 30'000;
// Data that has not come for this long is asked for again on a new connection: through a lossy link the server's
// resends back off to tens of seconds, while a new connection starts its own timers afresh.
constexpr uint64_t kStallLimitMilliseconds = 10'000;
constexpr uint64_t kCloseLimitMilliseconds = 3'000;
constexpr uint8_t kTimeToLive = 128;

// Times are in seconds.
constexpr EFI_TCP4_OPTION kOptions{.ReceiveBufferSize = 65535,
                                   .SendBufferSize = 65535,
                                   .MaxSynBackLog = 5,
                                   .ConnectionTimeout = 15,
                                   .DataRetries = 12,
                                   .FinTimeout = 2,
                                   .TimeWaitTimeout = 1,
                                   .KeepAliveProbes = 6,
                                   .KeepAliveTime = 7200,
                                   .KeepAliveInterval = 30,
                                   .EnableNagle = true};

constexpr OpenFailureTexts kOpenTexts{"Locate Tcp4 Binding Protocol Fail\n", "Create Tcp Instance Fail\n",
                                      "Open Tcp Protocol Fail\n"};

}  // namespace

template <typename Token>
EFI_STATUS TcpConnection::Await(EFI_STATUS started, Completion<Token>& token, uint64_t milliseconds) {
  if (EFI_ERROR(started)) return started;
  const EFI_STATUS status = token.Wait(milliseconds, [this] {
    tcp_.Call(&Tcp::Poll);
    if (whileWaiting) whileWaiting();
  });
  if (status == EFI_TIMEOUT) Abort();
  return status;
}

EFI_STATUS TcpConnection::Configure(const TcpEndpoints& endpoints) {
  DebugPrint("Configure Instance\nRemoteAddr = %s \nRemotePort = %d\n", DottedText(endpoints.remote),
             endpoints.remotePort);
  const EFI_TCP4_CONFIG_DATA configuration{.TimeToLive = kTimeToLive,
                                           .AccessPoint = {.StationAddress = endpoints.local.station,
                                                           .SubnetMask = endpoints.local.mask,
                                                           .RemoteAddress = endpoints.remote,
                                                           .RemotePort = endpoints.remotePort,
                                                           .ActiveFlag = true},
                                           .ControlOption = &kOptions};
  return LogIfFailed(tcp_.Call(&Tcp::Configure, &configuration), "TCP Configure Fail\n");
}

EFI_STATUS TcpConnection::Connect(const TcpEndpoints& endpoints) {
  EFI_STATUS status = tcp_.Open(endpoints.card, kOpenTexts);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Open Tcp4 Protocol Fail\n");
  status = Configure(endpoints);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Configure Instance Fail\n");
  status = LogIfFailed(AddRoutes(tcp_, endpoints.local.routes), "TCP Add Route Fail, Status = %r\n");
  if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP add route table fail\n");

  DebugPrint("TCP Connect\n");
  status = LogIfFailed(tcp_.Call(&Tcp::Connect, connected_.Arm()), "Connect to Server Fail\n");
  return LogIfFailed(Await(status, connected_, kIdleLimitMilliseconds), "Connect to Flag Fail=%r\n");
}

EFI_STATUS TcpConnection::Transmit(ByteSpan data) {
  const auto size = static_cast<uint32_t>(data.size());
  EFI_TCP4_TRANSMIT_DATA transmit{true, false, size, 1, {{size, const_cast<uint8_t*>(data.data())}}};
  transferred_.TxData = &transmit;
  return Await(tcp_.Call(&Tcp::Transmit, transferred_.Arm()), transferred_, kIdleLimitMilliseconds);
}

EFI_STATUS TcpConnection::Receive(MutableByteSpan buffer, size_t& count) {
  const auto size = static_cast<uint32_t>(std::min<size_t>(buffer.size(), kOptions.ReceiveBufferSize));
  EFI_TCP4_RECEIVE_DATA receive{false, size, 1, {{size, buffer.data()}}};
  transferred_.RxData = &receive;
  const EFI_STATUS status = Await(tcp_.Call(&Tcp::Receive, transferred_.Arm()), transferred_, kStallLimitMilliseconds);
  count = EFI_ERROR(status) ? 0 : std::min(receive.DataLength, size);
  return status;
}

EFI_STATUS TcpConnection::Close() {
  EFI_STATUS status = LogIfFailed(tcp_.Call(&Tcp::Close, closed_.Arm()), "close Cmd Tcp4 fail1\n");
  if (!EFI_ERROR(status))
    status = LogIfFailed(Await(status, closed_, kCloseLimitMilliseconds), "close Cmd Tcp4 fail2\n");
  Abort();
  return status;
}

}  // namespace orvo::net
