// The five protocols through which the online update drives the network client. They are installed on a handle of the
// driver's own and are for its own use, so their arguments are its C++ types.
//
// The order of calls is: a link (Start; or PPPOEInit, Discovery and Session; or fixed addresses), then DNSInit,
// DNSConnect and GetIPbyName, then HTTPInit and HTTPConnect, then any number of GET_Idx and Download_File. Each Init
// replaces the context that the one before made.
#pragma once

#include "update/net/dns/dns_client.h"
#include "update/net/http/http_client.h"
#include "update/net/ppp/pppoe_service.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

namespace orvo::net {

using NetworkCards = std::vector<EFI_HANDLE>;

// What passes from the link to the DNS client, and from there to the HTTP client.
struct AddressSlots {
  Ipv4Address DnsServerAddress{};
  Ipv4Address DnsStationAddress{};
  Ipv4Address ResolvedServerAddress{};
};

struct HttpContext {
  HttpClient client;
  UpdateIndex index;
  ZipMember rom;  // The image that was unpacked last.
};

struct CableClientProtocol {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  EFI_HANDLE ImageHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(CableClientProtocol*, NetworkCards& cards);
  EFI_STATUS(EFIAPI* Start)(CableClientProtocol*, EFI_HANDLE card, Ipv4Lease& lease);
  EFI_STATUS(EFIAPI* Reserved)(CableClientProtocol*);
};

struct PppoeClientProtocol {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ClientHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(PppoeClientProtocol*, NetworkCards& cards);
  EFI_STATUS(EFIAPI* PPPOEInit)(PppoeClientProtocol*, EFI_HANDLE card, PPPOEService*& service, const PppoeAccount&);
  EFI_STATUS(EFIAPI* Discovery)(PppoeClientProtocol*, PPPOEService&);
  EFI_STATUS(EFIAPI* Session)(PppoeClientProtocol*, PPPOEService&, Ipv4Address& local, Ipv4Address& dnsServer);
  EFI_STATUS(EFIAPI* PPPOE_Stop)(PppoeClientProtocol*, PPPOEService&);
};

struct DnsClientProtocol {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ClientHandle;
  EFI_STATUS(EFIAPI* DNSDeviceHandle)(DnsClientProtocol*, NetworkCards& cards);
  EFI_STATUS(EFIAPI* DNSInit)(DnsClientProtocol*, DnsClient*& context, const Ipv4Address& mask);
  EFI_STATUS(EFIAPI* DNSConnect)(DnsClientProtocol*, EFI_HANDLE card, const Ipv4Lease*, DnsClient&);
  EFI_STATUS(EFIAPI* GetIPbyName)(DnsClientProtocol*, DnsClient&, const char* host);
  EFI_STATUS(EFIAPI* GetIdxIPbyName)(DnsClientProtocol*, DnsClient&);
};

struct HttpClientProtocol {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ClientHandle;
  HttpContext* HTTPptr;
  EFI_STATUS(EFIAPI* DeviceHandle)(HttpClientProtocol*, NetworkCards& cards);
  // Leaves the address alone when the text is not one.
  EFI_STATUS(EFIAPI* StrToIpv4Address)(const char16_t* text, Ipv4Address* address);
  EFI_STATUS(EFIAPI* HTTPInit)
  (HttpClientProtocol*, HttpContext*& context, const Ipv4Address& station, const Ipv4Address& mask);
  EFI_STATUS(EFIAPI* HTTPConnect)(HttpClientProtocol*, EFI_HANDLE card, const Ipv4Lease*, HttpContext&);
  EFI_STATUS(EFIAPI* GET_Idx)(HttpClientProtocol*, HttpContext&, const char* host, const char* path);
  void* reserved;
  EFI_STATUS(EFIAPI* HTTPDisconnect)(HttpClientProtocol*, HttpContext&);
  const char16_t* FileName;  // Under which a download is kept on USB.
};

struct DownloadClientProtocol {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HttpContext* HTTPptr;
  // The image, set only with `unzip`, stays the context's. Nothing is copied that is not a signed update.
  EFI_STATUS(EFIAPI* Download_File)
  (DownloadClientProtocol*, const char* host, const char* path, bool unzip, bool copyToUsb, ByteSpan& image);
  EFI_STATUS(EFIAPI* GetDownloadProgress)(DownloadClientProtocol*, uint64_t* contentLength, uint64_t* received);
};

struct NetworkClients {
  CableClientProtocol* cable = nullptr;
  PppoeClientProtocol* pppoe = nullptr;
  DnsClientProtocol* dns = nullptr;
  HttpClientProtocol* http = nullptr;
  DownloadClientProtocol* download = nullptr;
  AddressSlots slots;
};

// The interfaces are there once InstallNetworkClients has succeeded. It may be called again.
NetworkClients& Clients();
EFI_STATUS InstallNetworkClients();

// Frees the contexts, and with them every instance, token and timer that an attempt left; the PPPoE client stays,
// stopped, to end the sessions of grants that come late.
void ReleaseNetworkContexts();

// Closes the opened network protocols and forgets the sessions, as at power-on.
void ResetNetworkClientsState();

}  // namespace orvo::net
