// The way to the update server: the link, the server's address, the kept connection, and the two files fetched over it.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "update/net/ipv4.h"
#include "update/net/ppp/login.h"
#include "update/net/update_index.h"

namespace orvo {

enum class ConnectionType { None, Dhcp, Pppoe, FixedIp };

struct FixedAddresses {
  net::Ipv4Address station{};
  net::Ipv4Address mask{};
  net::Ipv4Address gateway{};
  net::Ipv4Address dnsServer{};
};

struct ConnectionSettings {
  ConnectionType type = ConnectionType::None;
  net::PppoeAccount account;
  FixedAddresses fixed;
};

// The steps of a connection, in their order: the link with its address, the server's name, the connection to it.
enum class ConnectionStep { Link, Name, Server, Connected };

// Starts afresh. With exactly two network cards the second is tried when the first has no link. A failure leaves
// nothing running; `reached` tells the step that failed.
EFI_STATUS ConnectNetwork(const ConnectionSettings& settings, ConnectionStep& reached);
bool IsNetworkConnected();
void StopNetwork();

// The newest image that the server lists for this board. The entry has no name when the index lists none that can be
// downloaded. The status is that of the fetch, as for DownloadImage.
EFI_STATUS FetchNewestImageEntry(net::IndexEntry& newest);

// The unpacked image, which lasts until the network is stopped; a signed one is also kept on the USB drives.
// `onProgress` is told the percentage every tenth of a second, at the caller's task priority. EFI_NOT_FOUND when the
// server does not have the file; EFI_CRC_ERROR, EFI_VOLUME_CORRUPTED, EFI_UNSUPPORTED, EFI_PROTOCOL_ERROR,
// EFI_BAD_BUFFER_SIZE or EFI_OUT_OF_RESOURCES when what came is of no use; other errors when the connection failed.
EFI_STATUS DownloadImage(const net::IndexEntry& entry, const std::function<void(size_t)>& onProgress, ByteSpan& image);

// Forgets the connection, as at power-on.
void ResetServerConnectionState();

}  // namespace orvo
