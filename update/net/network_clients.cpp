#include "update/net/network_clients.h"

#include "base/state_reset.h"
#include "generated/settings.h"
#include "uefi/dhcp4.h"
#include "update/image/authentication.h"
#include "update/net/cable_client.h"
#include "update/net/usb_copy.h"

namespace orvo::net {
namespace {

constexpr char16_t kArchiveFileName[] = u"\\Download.zip";

struct ClientState {
  NetworkClients opened;
  EFI_HANDLE handle = nullptr;
  std::unique_ptr<PPPOEService> pppoe;
  std::unique_ptr<DnsClient> dns;
  std::unique_ptr<HttpContext> http;
} gClient;

template <typename Protocol>
EFI_STATUS ListCards(NetworkCards& cards, AsciiView failureText) {
  cards = HandlesWith(Protocol::kServiceGuid);
  return LogIfFailed(cards.empty() ? EFI_NOT_FOUND : EFI_SUCCESS, failureText);
}

std::span<const Ipv4Route> RoutesOf(const Ipv4Lease* lease) {
  return lease ? std::span(lease->routes) : std::span<const Ipv4Route>();
}

EFI_STATUS EFIAPI CableCards(CableClientProtocol*, NetworkCards& cards) {
  return ListCards<EFI_DHCP4_PROTOCOL>(cards, "Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS EFIAPI CableStart(CableClientProtocol*, EFI_HANDLE card, Ipv4Lease& lease) {
  return card ? Cable_Init(card, lease) : LogIfFailed(EFI_INVALID_PARAMETER, "Cable_Init invalid parameters!\n");
}

// A lease holds nothing that would need stopping.
EFI_STATUS EFIAPI CableReserved(CableClientProtocol*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI PppoeCards(PppoeClientProtocol*, NetworkCards& cards) {
  return ListCards<EFI_MANAGED_NETWORK_PROTOCOL>(cards, "Error: Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI PPPOEInit(PppoeClientProtocol*, EFI_HANDLE card, PPPOEService*& service,
                            const PppoeAccount& account) {
  DebugPrint("PPPOE Start\n");
  if (!card) return EFI_ABORTED;
  // The client before hears discovery until this one does, and this one ends the sessions granted to it.
  auto fresh = std::make_unique<PPPOEService>();
  const EFI_STATUS status = fresh->Init(card, account, gClient.pppoe ? gClient.pppoe->LastHostUniq() : 0);
  gClient.pppoe = std::move(fresh);
  service = gClient.pppoe.get();
  return status;
}

EFI_STATUS EFIAPI Discovery(PppoeClientProtocol*, PPPOEService& service) { return service.Discovery(); }

EFI_STATUS EFIAPI Session(PppoeClientProtocol*, PPPOEService& service, Ipv4Address& local, Ipv4Address& dnsServer) {
  return service.Session(local, dnsServer);
}

EFI_STATUS EFIAPI PPPOE_Stop(PppoeClientProtocol*, PPPOEService& service) {
  service.Stop();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNSDeviceHandle(DnsClientProtocol*, NetworkCards& cards) {
  return ListCards<EFI_UDP4_PROTOCOL>(cards, "DNS : Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI DNSInit(DnsClientProtocol*, DnsClient*& context, const Ipv4Address& mask) {
  DebugPrint("DNS Init Start\n");
  const AddressSlots& slots = Clients().slots;
  gClient.dns = std::make_unique<DnsClient>(slots.DnsStationAddress, mask, slots.DnsServerAddress);
  context = gClient.dns.get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNSConnect(DnsClientProtocol*, EFI_HANDLE card, const Ipv4Lease* lease, DnsClient& context) {
  return card ? context.Connect(card, RoutesOf(lease)) : EFI_ABORTED;
}

EFI_STATUS EFIAPI GetIPbyName(DnsClientProtocol*, DnsClient& context, const char* host) {
  return context.Resolve(host, Clients().slots.ResolvedServerAddress);
}

EFI_STATUS EFIAPI GetIdxIPbyName(DnsClientProtocol* self, DnsClient& context) {
  return GetIPbyName(self, context, settings::kUpdateHost);
}

EFI_STATUS EFIAPI HttpCards(HttpClientProtocol*, NetworkCards& cards) {
  return ListCards<EFI_TCP4_PROTOCOL>(cards, "Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI StrToIpv4Address(const char16_t* text, Ipv4Address* address) {
  if (address) *address = ParseIpv4Address(ViewOf(text)).value_or(*address);
  return EFI_SUCCESS;
}

void ReleaseHttpContext();

EFI_STATUS EFIAPI HTTPInit(HttpClientProtocol*, HttpContext*& context, const Ipv4Address& station,
                           const Ipv4Address& mask) {
  DebugPrint("HTTP Init Start\n");
  ReleaseHttpContext();
  gClient.http.reset(new HttpContext{{station, mask}});
  context = gClient.http.get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPConnect(HttpClientProtocol*, EFI_HANDLE card, const Ipv4Lease* lease, HttpContext& context) {
  return card ? context.client.Connect(card, RoutesOf(lease), Clients().slots.ResolvedServerAddress) : EFI_ABORTED;
}

EFI_STATUS EFIAPI GET_Idx(HttpClientProtocol*, HttpContext& context, const char* host, const char* path) {
  Buffer body;
  const EFI_STATUS status = context.client.Get(host, path, body);
  DebugPrint("GET_Idx Status = %r\ncontentBufferSize = %d\n", status, body.size());
  if (EFI_ERROR(status)) return status;
  context.index = AnalyzeIdx(AsAscii(body));
  const IndexEntry& newest = context.index.newest;
  DebugPrint("Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest.version);
  DebugPrint("Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", newest.romPath);
  DebugPrint("Final (HTTPptr->IdexDataptr)->Name = %s\n", newest.name);
  return status;
}

EFI_STATUS EFIAPI HTTPDisconnect(HttpClientProtocol*, HttpContext& context) { return context.client.Disconnect(); }

HttpClientProtocol gHttp{.DeviceHandle = HttpCards,
                         .StrToIpv4Address = StrToIpv4Address,
                         .HTTPInit = HTTPInit,
                         .HTTPConnect = HTTPConnect,
                         .GET_Idx = GET_Idx,
                         .HTTPDisconnect = HTTPDisconnect,
                         .FileName = kArchiveFileName};

// An archive that is kept as it is must still hold a signed image.
void KeepOnUsb(ByteSpan archive, const ZipMember* unpacked) {
  ZipMember member;
  if (!unpacked && EFI_ERROR(UnpackFirstMember(archive, member))) return;
  if (EFI_ERROR(AuthenticateUpdateImage((unpacked ? *unpacked : member).contents))) return;
  const EFI_STATUS status = unpacked ? CopyFileToUSB(unpacked->name, unpacked->contents)
                                     : CopyFileToUSB(StringView(kArchiveFileName).substr(1), archive);
  DebugPrint("CopyFileToUSB Status = %r\n", status);
}

EFI_STATUS EFIAPI Download_File(DownloadClientProtocol* self, const char* host, const char* path, bool unzip,
                                bool copyToUsb, ByteSpan& image) {
  DebugPrint("Download_File\n");
  if (!host || !path || !self->HTTPptr) return EFI_INVALID_PARAMETER;
  HttpContext& context = *self->HTTPptr;
  Buffer archive;
  EFI_STATUS status = context.client.Get(host, path, archive);
  if (EFI_ERROR(status)) return LogIfFailed(status, "HTTP_RecieveFile Fail\n");
  DebugPrint("HTTPptr->zipRomSize = %d\n", archive.size());

  if (unzip) {
    status = UnpackFirstMember(archive, context.rom);
    image = context.rom.contents;
    if (EFI_ERROR(status)) return LogIfFailed(status, "File Unzip fail, Status = %r\n");
    DebugPrint("*RomSize = %d\n", image.size());
    gHttp.FileName = context.rom.name.c_str();
  }
  if (copyToUsb) KeepOnUsb(archive, unzip ? &context.rom : nullptr);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDownloadProgress(DownloadClientProtocol* self, uint64_t* contentLength, uint64_t* received) {
  const DownloadProgress progress = self->HTTPptr ? self->HTTPptr->client.Progress() : DownloadProgress{};
  *contentLength = progress.contentLength;
  *received = progress.received;
  return EFI_SUCCESS;
}

CableClientProtocol gCable{.DeviceHandle = CableCards, .Start = CableStart, .Reserved = CableReserved};
PppoeClientProtocol gPppoe{.DeviceHandle = PppoeCards,
                           .PPPOEInit = PPPOEInit,
                           .Discovery = Discovery,
                           .Session = Session,
                           .PPPOE_Stop = PPPOE_Stop};
DnsClientProtocol gDns{.DNSDeviceHandle = DNSDeviceHandle,
                       .DNSInit = DNSInit,
                       .DNSConnect = DNSConnect,
                       .GetIPbyName = GetIPbyName,
                       .GetIdxIPbyName = GetIdxIPbyName};
DownloadClientProtocol gDownload{.Download_File = Download_File, .GetDownloadProgress = GetDownloadProgress};

void ReleaseHttpContext() {
  gHttp.HTTPptr = gDownload.HTTPptr = nullptr;
  gHttp.FileName = kArchiveFileName;
  gClient.http.reset();
}

template <typename Protocol>
bool OpenClient(Protocol*& interface) {
  if (!interface)
    gBS->OpenProtocol(gClient.handle, &Protocol::kGuid, reinterpret_cast<void**>(&interface), gImageHandle,
                      gClient.handle, EFI_OPEN_PROTOCOL_BY_DRIVER);
  return interface != nullptr;
}

}  // namespace

NetworkClients& Clients() { return gClient.opened; }

EFI_STATUS InstallNetworkClients() {
  if (!gClient.handle) {
    const EFI_STATUS status = gBS->InstallMultipleProtocolInterfaces(
        &gClient.handle, &DnsClientProtocol::kGuid, &gDns, &HttpClientProtocol::kGuid, &gHttp,
        &PppoeClientProtocol::kGuid, &gPppoe, &CableClientProtocol::kGuid, &gCable, &DownloadClientProtocol::kGuid,
        &gDownload, nullptr);
    if (EFI_ERROR(status)) return status;
  }
  gCable.ImageHandle = gPppoe.ImageHandle = gDns.ImageHandle = gHttp.ImageHandle = gImageHandle;
  gPppoe.ClientHandle = gDns.ClientHandle = gHttp.ClientHandle = gClient.handle;
  NetworkClients& clients = Clients();
  const bool opened = OpenClient(clients.cable) && OpenClient(clients.pppoe) && OpenClient(clients.dns) &&
                      OpenClient(clients.http) && OpenClient(clients.download);
  return opened ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

// The PPPoE client stays, stopped, to end the sessions of grants that come late.
void ReleaseNetworkContexts() {
  ReleaseHttpContext();
  gClient.dns.reset();
}

void ResetNetworkClientsState() { gClient = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Boot, ResetNetworkClientsState, [] {
                               return AreDefault(gClient.opened.cable, gClient.opened.pppoe, gClient.opened.dns,
                                                 gClient.opened.http, gClient.opened.download, gClient.opened.slots,
                                                 gClient.handle, gClient.pppoe, gClient.dns, gClient.http);
                             }};

}  // namespace orvo::net
