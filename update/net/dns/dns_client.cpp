#include "update/net/dns/dns_client.h"

#include "update/net/dns/dns_message.h"

namespace orvo::net {
namespace {

using Udp = EFI_UDP4_PROTOCOL;

constexpr uint64_t kTimeoutMilliseconds = 10'000;
constexpr uint8_t kTimeToLive = 64;

constexpr OpenFailureTexts kOpenTexts{"Locate Udp4 Binding Protocol Fail\n", "Create Udp Instance Fail\n",
                                      "Open Udp Protocol Fail Status = %r\n"};

}  // namespace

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

  EFI_STATUS status = Transmit(*query);
  if (EFI_ERROR(status)) return LogIfFailed(status, "DNSTransmit Fail\n");
  DebugPrint("DNS Receive\n");
  Bytes reply;
  status = UDPReceive(reply);
  if (EFI_ERROR(status)) return LogIfFailed(status, "DNS Receive Fail: %r\n");

  DebugPrint("RxData size = %d\n", reply.size());
  const std::optional<Ipv4Address> answer = ParseDnsReply(*query, reply);
  if (!answer) return EFI_NOT_FOUND;
  address = *answer;
  DebugPrint("RemoteIP = %s\n", DottedText(address));
  return EFI_SUCCESS;
}

EFI_STATUS DnsClient::Transmit(Bytes& query) {
  const auto size = static_cast<uint32_t>(query.size());
  EFI_UDP4_TRANSMIT_DATA data{&session_, nullptr, size, 1, {{size, query.data()}}};
  sent_.TxData = &data;
  EFI_STATUS status = udp_.Call(&Udp::Transmit, sent_.Arm());
  if (!EFI_ERROR(status)) status = Await(sent_);
  DebugPrint("Udp4Pack->TransmitToken.Status = %r\n", status);
  return status;
}

EFI_STATUS DnsClient::UDPReceive(Bytes& reply) {
  DebugPrint("UDPReceive()\n");
  EFI_STATUS status = udp_.Call(&Udp::Receive, received_.Arm());
  if (EFI_ERROR(status)) return LogIfFailed(status, "DNSReceive failed: %r\n");
  status = Await(received_);
  if (EFI_ERROR(status)) return status;

  const EFI_UDP4_RECEIVE_DATA& data = *received_.RxData;
  if (data.FragmentCount != 0)
    reply = ToBytes(BytesAt(data.FragmentTable[0].FragmentBuffer, data.FragmentTable[0].FragmentLength));
  gBS->SignalEvent(data.RecycleSignal);
  return EFI_SUCCESS;
}

EFI_STATUS DnsClient::Await(Completion<EFI_UDP4_COMPLETION_TOKEN>& token) {
  const EFI_STATUS status = token.Wait(kTimeoutMilliseconds, [this] { udp_.Call(&Udp::Poll); });
  if (status == EFI_TIMEOUT) udp_.Call(&Udp::Cancel, &token);
  return status;
}

}  // namespace orvo::net
