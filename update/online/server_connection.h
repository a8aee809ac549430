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

// Starts afresh. With exactly two network cards the second is tried when the first has no link. A failure leaves
// nothing running.
EFI_STATUS ConnectNetwork(const ConnectionSettings& settings);
bool IsNetworkConnected();
void StopNetwork();

// The newest image that the server lists for this board.
std::optional<net::IndexEntry> FetchNewestImageEntry();

// The unpacked image, which lasts until the network is stopped; a signed one is also kept on the USB drives.
// `onProgress` is told the percentage every tenth of a second, at the caller's task priority.
std::optional<ByteSpan> DownloadImage(const net::IndexEntry& entry, const std::function<void(size_t)>& onProgress);

}  // namespace orvo
