#include "update/net/cable_client.h"

#include <array>

#include "uefi/dhcp4.h"
#include "update/net/dhcp_message.h"
#include "update/net/retry_timer.h"
#include "update/net/transport.h"

namespace orvo::net {
namespace {

using Dhcp = EFI_DHCP4_PROTOCOL;

// Long enough for five DISCOVERs and five REQUESTs to go out, short enough to sit through.
constexpr uint64_t kLeaseLimitMilliseconds = 60'000;
constexpr size_t kWaitStepMicroseconds = 10'000;

// RFC 2131, section 4.1: four seconds, then doubled, each within a second either way; here the doubling stops at
// sixteen seconds rather than 64, so that a lost frame costs at most that long. The protocol counts in seconds.
constexpr RetryPolicy kDhcpRetry{.firstInterval = 4, .maxInterval = 16, .maxAttempts = 5, .spread = 1};
using Schedule = std::array<uint32_t, kDhcpRetry.maxAttempts>;

// Option 55 of RFC 2132, asking for the subnet mask, the router and the name server.
constexpr uint8_t kParameterRequest[] = {55, 3, 1, 3, 6};
constexpr const uint8_t* kOptions[] = {kParameterRequest};

constexpr OpenFailureTexts kOpenTexts{"Cable_Init create service child fail -%r!\n",
                                      "Cable_Init create service child fail -%r!\n",
                                      "Cable_Init open protocol fail -%r!\n"};

// Clients that started together must not stay in step.
uint32_t Draw(uint32_t bound) {
  const auto noise = static_cast<uint32_t>(NowMilliseconds() * 2654435761u) ^ GetRandomFromRtc();
  return noise % (bound + 1);
}

Schedule RetrySchedule() {
  RetryTimer timer(kDhcpRetry, Draw);
  Schedule schedule{};
  for (uint32_t& seconds : schedule) seconds = timer.TakeAttempt() ? timer.Interval() : kDhcpRetry.maxInterval;
  return schedule;
}

std::vector<Ipv4Address> DnsServersOf(const EFI_DHCP4_MODE_DATA& mode) {
  const EFI_DHCP4_PACKET* packet = mode.ReplyPacket;
  if (!packet || packet->Length > packet->Size) return {};
  return ParseDnsServers(BytesAt(packet->Dhcp4, packet->Length));
}

EFI_STATUS Configure(const ServiceChild<Dhcp>& dhcp, EFI_DHCP4_CONFIG_DATA configuration, Schedule& discover,
                     Schedule& request) {
  discover = RetrySchedule();
  request = RetrySchedule();
  configuration.DiscoverTryCount = configuration.RequestTryCount = kDhcpRetry.maxAttempts;
  configuration.DiscoverTimeout = discover.data();
  configuration.RequestTimeout = request.data();
  configuration.OptionCount = std::size(kOptions);
  configuration.OptionList = kOptions;
  return LogIfFailed(dhcp.Call(&Dhcp::Configure, &configuration), "Cable_Init DHCP configurature fail -%r!\n");
}

// A process that ends without a lease, its requests unanswered or refused, begins again (RFC 2131, section 4.4.1).
EFI_STATUS Negotiate(const ServiceChild<Dhcp>& dhcp, Completion<EFI_COMPLETION_TOKEN>& finished) {
  for (const Deadline deadline(kLeaseLimitMilliseconds); !deadline.HasPassed();) {
    EFI_EVENT event = finished.Arm()->Event;
    if (!event) return LogIfFailed(EFI_OUT_OF_RESOURCES, "Cable_Init create event fail -%r!\n");
    finished.Status = EFI_SUCCESS;  // The protocol signals the event and leaves its verdict in the mode data.
    const EFI_STATUS status = dhcp.Call(&Dhcp::Start, event);
    if (EFI_ERROR(status)) return LogIfFailed(status, "Cable_Init start fail -%r!\n");
    while (!finished.IsDone() && !deadline.HasPassed()) gBS->Stall(kWaitStepMicroseconds);

    EFI_DHCP4_MODE_DATA mode{};
    dhcp.Call(&Dhcp::GetModeData, &mode);
    if (mode.State == Dhcp4Bound) return EFI_SUCCESS;
    if (finished.IsDone()) DebugPrint("Cable_Init DHCP ended without a lease, again\n");
  }
  return LogIfFailed(EFI_TIMEOUT, "Cable_Init timeout fail -%r!\n");
}

}  // namespace

EFI_STATUS Cable_Init(EFI_HANDLE card, Ipv4Lease& lease) {
  Completion<EFI_COMPLETION_TOKEN> finished;
  ServiceChild<Dhcp> dhcp;
  EFI_STATUS status = dhcp.Open(card, kOpenTexts);
  if (EFI_ERROR(status)) return status;

  EFI_DHCP4_MODE_DATA mode{};
  dhcp.Call(&Dhcp::GetModeData, &mode);
  Schedule discover, request;  // The protocol keeps pointers to them while it runs.
  const bool wasBound = mode.State == Dhcp4Bound;
  if (wasBound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    status = Configure(dhcp, mode.ConfigData, discover, request);
    if (!EFI_ERROR(status)) status = Negotiate(dhcp, finished);
    dhcp.Call(&Dhcp::GetModeData, &mode);
  }
  if (!EFI_ERROR(status))
    lease = {mode.ClientAddress, mode.SubnetMask, {{.gateway = mode.RouterAddress}}, DnsServersOf(mode)};
  // Or the platform's driver goes on sending for a child that is gone. Its reply packet goes with it.
  if (!wasBound) dhcp.Call(&Dhcp::Stop);
  if (EFI_ERROR(status)) return status;
  DebugPrint("Cable_Init start success:\n");
  for (const Ipv4Address& address : {mode.ClientAddress, mode.SubnetMask, mode.RouterAddress})
    DebugPrint("    %s\n", DottedText(address));
  for (const Ipv4Address& server : lease.dnsServers) DebugPrint("    DNS server %s\n", DottedText(server));
  return EFI_SUCCESS;
}

}  // namespace orvo::net
