#include "update/net/dns/dns_client.h"

#include <algorithm>

#include "base/containers.h"
#include "update/net/dns/dns_message.h"
#include "update/net/retry_timer.h"

namespace orvo::net {
namespace {

using Udp = EFI_UDP4_PROTOCOL;

constexpr uint64_t kTimeoutMilliseconds = 10'000;
// RFC 1123, section 6.1.3.3: a query is repeated, with the interval doubled each time: here after one second, then
// two and four, all within the time that a resolver is given.
constexpr RetryPolicy kQueryRetry{.firstInterval = 1'000, .maxInterval = 8'000, .maxAttempts = 4};
constexpr uint8_t kTimeToLive = 64;

constexpr OpenFailureTexts kOpenTexts{"Locate Udp4 Binding Protocol Fail\n", "Create Udp Instance Fail\n",
                                      "Open Udp Protocol Fail Status = %r\n"};

}  // namespace

std::vector<Ipv4Address> ResolverOrder(std::span<const Ipv4Address> named, Ipv4Address fallback, size_t tries) {
  std::vector<Ipv4Address> distinct;
  for (const Ipv4Address& resolver : named) {
    if (resolver != kNoAddress && !Contains(distinct, resolver)) distinct.push_back(resolver);
  }
  if (!Contains(distinct, fallback)) distinct.push_back(fallback);
  std::vector<Ipv4Address> order;
  for (size_t index = 0; index < std::max(tries, distinct.size()); ++index)
    order.push_back(distinct[index % distinct.size()]);
  return order;
}

EFI_STATUS DnsClient::Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes) {
  DebugPrint("DNS Connect start\n");
  EFI_STATUS status = udp_.Open(card, kOpenTexts);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Open Udp4 Protocol Fail\n");
  status = Configure();
  if (EFI_ERROR(status)) return LogIfFailed(status, "Configure UDP4 Instance Fail\n");
  status = LogIfFailed(AddRoutes(udp_, routes), "Udp Add Route Fail, Status = %r\n");
  return LogIfFailed(status, "DNS add route table fail\n");
}

EFI_STATUS DnsClient::Configure() {
  DebugPrint("Configure UDP4 Instance\nSubnetMask = %s \n", DottedText(mask_));
  EFI_UDP4_CONFIG_DATA configuration{.AcceptBroadcast = true,
                                     .AllowDuplicatePort = true,
                                     .TimeToLive = kTimeToLive,
                                     .StationAddress = session_.SourceAddress,
                                     .SubnetMask = mask_,
                                     .RemoteAddress = session_.DestinationAddress,
                                     .RemotePort = kPort};
  EFI_STATUS status = udp_.Call(&Udp::Configure, &configuration);
  if (EFI_ERROR(status)) return LogIfFailed(status, "UDP Configure Fail\n");
  status = udp_.Call(&Udp::GetModeData, &configuration, nullptr, nullptr, nullptr);
  session_.SourcePort = configuration.StationPort;
  DebugPrint("DNSptr->Udp4CfgData->StationPort=%d\n", session_.SourcePort);
  return status;
}

EFI_STATUS DnsClient::Resolve(AsciiView host, Ipv4Address& address) {
  const auto transactionId = static_cast<uint16_t>(GetRandomFromRtc());
  DebugPrint("DNS_GetIPbyName TransactionID = %X\n", transactionId);
  std::optional<Bytes> query = BuildDnsQuery(transactionId, host);
  if (!query) return EFI_INVALID_PARAMETER;

  DebugPrint("DNS Receive\n");
  Bytes reply;
  const EFI_STATUS status = Exchange(*query, reply);
  if (EFI_ERROR(status)) return LogIfFailed(status, "DNS Receive Fail: %r\n");

  DebugPrint("RxData size = %d\n", reply.size());
  const std::optional<Ipv4Address> answer = ParseDnsReply(*query, reply);
  if (!answer) return EFI_NOT_FOUND;
  address = *answer;
  DebugPrint("RemoteIP = %s\n", DottedText(address));
  return EFI_SUCCESS;
}

// The query goes out again at each interval until a reply comes or the time is up. A query that found no neighbour
// to take it (ARP had no answer) counts as lost, like one that went unanswered.
EFI_STATUS DnsClient::Exchange(Bytes& query, Bytes& reply) {
  DebugPrint("UDPReceive()\n");
  EFI_STATUS status = udp_.Call(&Udp::Receive, received_.Arm());
  if (EFI_ERROR(status)) return LogIfFailed(status, "DNSReceive failed: %r\n");

  const auto isLost = [](EFI_STATUS sent) { return !EFI_ERROR(sent) || sent == EFI_NO_MAPPING; };
  const Deadline limit(kTimeoutMilliseconds);
  RetryTimer retries(kQueryRetry);
  bool sending = false;
  while (isLost(status) && !received_.IsDone() && !limit.HasPassed()) {
    if (!sending && retries.TakeAttempt()) {
      status = Transmit(query);
      sending = !EFI_ERROR(status);
    }
    const uint64_t interval = retries.Interval() != 0 ? retries.Interval() : kTimeoutMilliseconds;  // 0: all spent.
    for (const Deadline resend(interval);
         isLost(status) && !received_.IsDone() && !resend.HasPassed() && !limit.HasPassed();) {
      udp_.Call(&Udp::Poll);
      if (!sending || !sent_.IsDone()) continue;
      sending = false;
      status = sent_.Status;
      DebugPrint("Udp4Pack->TransmitToken.Status = %r\n", status);
    }
  }
  const bool replied = received_.IsDone();
  CancelPending();
  if (!isLost(status)) return LogIfFailed(status, "DNSTransmit Fail\n");
  if (!replied) return EFI_TIMEOUT;
  if (EFI_ERROR(received_.Status)) return received_.Status;
  TakeReply(reply);
  return EFI_SUCCESS;
}

EFI_STATUS DnsClient::Transmit(Bytes& query) {
  const auto size = static_cast<uint32_t>(query.size());
  DebugPrint("Udp4Pack->TxData.DataLength = %d\n", size);
  transmitData_ = {&session_, nullptr, size, 1, {{size, query.data()}}};
  sent_.TxData = &transmitData_;
  return LogIfFailed(udp_.Call(&Udp::Transmit, sent_.Arm()), "Udp4Pack->TransmitToken.Status = %r\n");
}

void DnsClient::TakeReply(Bytes& reply) {
  const EFI_UDP4_RECEIVE_DATA& data = *received_.RxData;
  if (data.FragmentCount != 0)
    reply = ToBytes(BytesAt(data.FragmentTable[0].FragmentBuffer, data.FragmentTable[0].FragmentLength));
  gBS->SignalEvent(data.RecycleSignal);
}

// A token that is still out belongs to the protocol until it is cancelled.
void DnsClient::CancelPending() {
  if (!sent_.IsDone()) udp_.Call(&Udp::Cancel, static_cast<EFI_UDP4_COMPLETION_TOKEN*>(&sent_));
  if (!received_.IsDone()) udp_.Call(&Udp::Cancel, static_cast<EFI_UDP4_COMPLETION_TOKEN*>(&received_));
}

}  // namespace orvo::net
