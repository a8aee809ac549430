#include "update/net/cable_client.h"

#include "uefi/dhcp4.h"
#include "update/net/transport.h"

namespace orvo::net {
namespace {

using Dhcp = EFI_DHCP4_PROTOCOL;

constexpr uint64_t kLeaseTimeoutMilliseconds = 10'500;
constexpr size_t kWaitStepMicroseconds = 10'000;

// Option 55 of RFC 2132, asking for the subnet mask, the router and the name server.
constexpr uint8_t kParameterRequest[] = {55, 3, 1, 3, 6};
constexpr const uint8_t* kOptions[] = {kParameterRequest};

constexpr OpenFailureTexts kOpenTexts{"Cable_Init create service child fail -%r!\n",
                                      "Cable_Init create service child fail -%r!\n",
                                      "Cable_Init open protocol fail -%r!\n"};

EFI_STATUS Negotiate(const ServiceChild<Dhcp>& dhcp, EFI_DHCP4_CONFIG_DATA configuration,
                     Completion<EFI_COMPLETION_TOKEN>& finished) {
  configuration.OptionCount = std::size(kOptions);
  configuration.OptionList = kOptions;
  EFI_STATUS status = dhcp.Call(&Dhcp::Configure, &configuration);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Cable_Init DHCP configurature fail -%r!\n");

  EFI_EVENT event = finished.Arm()->Event;
  if (!event) return LogIfFailed(EFI_OUT_OF_RESOURCES, "Cable_Init create event fail -%r!\n");
  finished.Status = EFI_SUCCESS;  // The protocol signals the event and leaves its verdict in the mode data.
  status = dhcp.Call(&Dhcp::Start, event);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Cable_Init start fail -%r!\n");
  return LogIfFailed(finished.Wait(kLeaseTimeoutMilliseconds, [] { gBS->Stall(kWaitStepMicroseconds); }),
                     "Cable_Init timeout fail -%r!\n");
}

}  // namespace

EFI_STATUS Cable_Init(EFI_HANDLE card, Ipv4Lease& lease) {
  Completion<EFI_COMPLETION_TOKEN> finished;
  ServiceChild<Dhcp> dhcp;
  EFI_STATUS status = dhcp.Open(card, kOpenTexts);
  if (EFI_ERROR(status)) return status;

  EFI_DHCP4_MODE_DATA mode{};
  dhcp.Call(&Dhcp::GetModeData, &mode);
  if (mode.State == Dhcp4Bound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    status = Negotiate(dhcp, mode.ConfigData, finished);
    dhcp.Call(&Dhcp::GetModeData, &mode);
    dhcp.Call(&Dhcp::Stop);  // Or the platform's driver goes on sending for a child that is gone.
    if (EFI_ERROR(status)) return status;
    if (mode.State != Dhcp4Bound) return LogIfFailed(EFI_NO_MAPPING, "Cable_Init start fail -%r!\n");
  }

  lease = {mode.ClientAddress, mode.SubnetMask, {{.gateway = mode.RouterAddress}}};
  DebugPrint("Cable_Init start success:\n");
  for (const Ipv4Address& address : {mode.ClientAddress, mode.SubnetMask, mode.RouterAddress})
    DebugPrint("    %s\n", DottedText(address));
  return EFI_SUCCESS;
}

}  // namespace orvo::net
