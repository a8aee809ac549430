#include "update/online/server_connection.h"

#include <algorithm>

#include "base/containers.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "generated/settings.h"
#include "uefi/board/network_settings.h"
#include "update/net/http/http_message.h"
#include "update/net/network_clients.h"

namespace orvo {
namespace {

using namespace net;

constexpr unsigned kDnsRetries = 2;
constexpr size_t kMaxDownloadPathLength = 99;  // Of the 100 units that the flow keeps for it.
constexpr uint64_t kProgressPeriodMilliseconds = 100;

// A network card with an address.
struct Link {
  EFI_HANDLE card = nullptr;
  Ipv4Lease lease;
  Ipv4Address dnsServer{};  // Entered, or named by the peer; a DHCP server's are in the lease.
};

struct Connection {
  ConnectionType type = ConnectionType::None;
  PPPOEService* pppoe = nullptr;
  HttpContext* http = nullptr;  // Set while connected.
  bool operator==(const Connection&) const = default;
} gConnection;

bool UsesFirstServer() { return ReadRecord<FTMActiveFlag>().value_or(FTMActiveFlag{}).IsActive(); }

const char* UpdateHost() { return UsesFirstServer() ? settings::kUpdateHost : settings::kAlternateUpdateHost; }

Ascii IndexPath() {
  return Ascii("/pub/ORVO/mb/idx") + (UsesFirstServer() ? "/AM4/private/" : "/Z2/") + settings::kBoardId + ".idx";
}

Ipv4Address FallbackResolver() {
  Ipv4Address address{};
  Clients().http->StrToIpv4Address(settings::kFallbackResolver, &address);
  return address;
}

template <typename Protocol, typename Attempt>
EFI_STATUS TryCards(Protocol* client, Attempt attempt) {
  NetworkCards cards;
  EFI_STATUS status = client->DeviceHandle(client, cards);
  if (EFI_ERROR(status)) return status;
  status = attempt(cards[0]);
  return EFI_ERROR(status) && cards.size() == 2 ? attempt(cards[1]) : status;
}

EFI_STATUS StartCableLink(Link& link) {
  CableClientProtocol* cable = Clients().cable;
  return TryCards(cable, [&](EFI_HANDLE card) { return cable->Start(cable, link.card = card, link.lease); });
}

EFI_STATUS StartPppoeLink(const PppoeAccount& account, Link& link) {
  link.lease.mask = kHostMask;
  PppoeClientProtocol* pppoe = Clients().pppoe;
  return TryCards(pppoe, [&](EFI_HANDLE card) {
    EFI_STATUS status = pppoe->PPPOEInit(pppoe, link.card = card, gConnection.pppoe, account);
    if (!EFI_ERROR(status)) status = pppoe->Discovery(pppoe, *gConnection.pppoe);
    if (!EFI_ERROR(status)) status = pppoe->Session(pppoe, *gConnection.pppoe, link.lease.station, link.dnsServer);
    return status;
  });
}

// `context` is left with the resolver that answered, for the hosts that the server's redirections name.
EFI_STATUS ResolveServer(const Link& link, DnsClient*& context) {
  DnsClientProtocol* dns = Clients().dns;
  NetworkCards cards;
  if (EFI_ERROR(dns->DNSDeviceHandle(dns, cards)) || !Contains(cards, link.card)) return EFI_UNSUPPORTED;

  // The resolvers that the link named come first; the fallback is for a link that named none, or none that answers.
  std::vector<Ipv4Address> named{link.dnsServer};
  named.insert(named.end(), link.lease.dnsServers.begin(), link.lease.dnsServers.end());
  EFI_STATUS status = EFI_TIMEOUT;
  for (const Ipv4Address& resolver : ResolverOrder(named, FallbackResolver(), kDnsRetries + 1)) {
    if (status != EFI_TIMEOUT) break;
    Clients().slots = {resolver, link.lease.station};
    context = nullptr;
    status = dns->DNSInit(dns, context, link.lease.mask);
    if (!EFI_ERROR(status)) status = dns->DNSConnect(dns, link.card, &link.lease, *context);
    if (!EFI_ERROR(status)) status = dns->GetIPbyName(dns, *context, UpdateHost());
  }
  return status;
}

EFI_STATUS ReachServer(const Link& link, ConnectionStep& reached) {
  HttpClientProtocol* http = Clients().http;
  HttpContext* context = nullptr;
  DnsClient* resolver = nullptr;
  reached = ConnectionStep::Name;
  EFI_STATUS status = ResolveServer(link, resolver);
  if (!EFI_ERROR(status)) reached = ConnectionStep::Server;
  if (!EFI_ERROR(status)) status = http->HTTPInit(http, context, link.lease.station, link.lease.mask);
  if (!EFI_ERROR(status))
    context->client.SetHostResolver([resolver](AsciiView host, Ipv4Address& address) {
      DebugPrint("DNS lookup of %a\n", host);
      return resolver->Resolve(host, address);
    });
  if (!EFI_ERROR(status)) status = http->HTTPConnect(http, link.card, &link.lease, *context);
  if (!EFI_ERROR(status)) gConnection.http = http->HTTPptr = Clients().download->HTTPptr = context;
  if (!EFI_ERROR(status)) reached = ConnectionStep::Connected;
  return status;
}

EFI_STATUS Connect(const ConnectionSettings& settings, ConnectionStep& reached) {
  reached = ConnectionStep::Link;
  // Fixed addresses have no link to fail, so only reaching the server tells which card is plugged in.
  if (settings.type == ConnectionType::FixedIp) {
    const FixedAddresses& fixed = settings.fixed;
    return TryCards(Clients().http, [&](EFI_HANDLE card) {
      return ReachServer({card, {fixed.station, fixed.mask, {{.gateway = fixed.gateway}}}, fixed.dnsServer}, reached);
    });
  }
  Link link;
  const EFI_STATUS status =
      settings.type == ConnectionType::Pppoe ? StartPppoeLink(settings.account, link) : StartCableLink(link);
  return EFI_ERROR(status) ? status : ReachServer(link, reached);
}

// Where the entry's image is on the server: its directory and name, with forward slashes, as a request names it.
Ascii DownloadPath(const IndexEntry& entry) {
  if (entry.name.empty()) return {};
  Ascii path = entry.location;
  std::replace(path.begin(), path.end(), '\\', '/');
  return EncodePath(path);
}

size_t DownloadPercentage() {
  uint64_t length = 0;
  uint64_t received = 0;
  Clients().download->GetDownloadProgress(Clients().download, &length, &received);
  return length != 0 ? received * 100 / length : 0;
}

// Drawing here, at the network stack's own level, would starve the download.
void EFIAPI DownloadProgressTick(EFI_EVENT, void* due) { *static_cast<volatile bool*>(due) = true; }

}  // namespace

EFI_STATUS ConnectNetwork(const ConnectionSettings& settings, ConnectionStep& reached) {
  StopNetwork();
  reached = ConnectionStep::Link;
  EFI_STATUS status = InstallNetworkClients();
  if (EFI_ERROR(status)) return status;
  gConnection.type = settings.type;
  status = Connect(settings, reached);
  if (EFI_ERROR(status)) StopNetwork();
  return status;
}

bool IsNetworkConnected() { return gConnection.http != nullptr; }

void StopNetwork() {
  const NetworkClients& clients = Clients();
  if (gConnection.http) clients.http->HTTPDisconnect(clients.http, *gConnection.http);
  if (gConnection.pppoe) clients.pppoe->PPPOE_Stop(clients.pppoe, *gConnection.pppoe);
  if (gConnection.type == ConnectionType::Dhcp) clients.cable->Reserved(clients.cable);
  gConnection = {};
  ReleaseNetworkContexts();
}

EFI_STATUS FetchNewestImageEntry(IndexEntry& newest) {
  HttpClientProtocol* http = Clients().http;
  if (!gConnection.http) return EFI_NOT_STARTED;
  const EFI_STATUS status = http->GET_Idx(http, *gConnection.http, UpdateHost(), IndexPath().c_str());
  if (EFI_ERROR(status)) return status;
  newest = gConnection.http->index.newest;
  const Ascii path = DownloadPath(newest);
  if (path.size() > kMaxDownloadPathLength || !BuildHttpGet(UpdateHost(), path)) {
    DebugPrint("No image to download in the index\n");
    newest.name.clear();
  }
  return EFI_SUCCESS;
}

EFI_STATUS DownloadImage(const IndexEntry& entry, const std::function<void(size_t)>& onProgress, ByteSpan& image) {
  if (!gConnection.http) return EFI_NOT_STARTED;
  const Ascii path = DownloadPath(entry);

  volatile bool progressDue = false;
  const Event timer = Event::Timer(TPL_CALLBACK, DownloadProgressTick, const_cast<bool*>(&progressDue));
  timer.SetPeriodic(kProgressPeriodMilliseconds);
  gConnection.http->client.SetWaitHandler([&] {
    if (!progressDue) return;
    onProgress(DownloadPercentage());
    progressDue = false;
  });

  DownloadClientProtocol* download = Clients().download;
  const EFI_STATUS status = download->Download_File(download, UpdateHost(), path.c_str(), true, true, image);
  gConnection.http->client.SetWaitHandler(nullptr);
  return status;
}

void ResetServerConnectionState() { gConnection = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Boot, ResetServerConnectionState,
                             [] { return AreDefault(gConnection); }};

}  // namespace orvo
