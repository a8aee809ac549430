// A network card with the platform's TCP4 driver (UEFI 2.10, section 28.1) and one peer behind it, which the test
// scripts: the segments that it sends, and what it does with each request.
//
// A segment is handed over whole, or in parts as large as the client's buffer and `largestPart` allow. An empty
// segment ends the connection (a FIN); after the last one the peer is silent and the client's receive stays pending.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "base/strings.h"
#include "uefi/tcp4.h"

namespace orvo::fake {

struct Tcp4Peer {
  std::deque<Ascii> segments;  // Still to come, across connections.
  // The segments come as the client asks for them, or one part at each poll, so that progress shows between polls.
  bool onePartPerPoll = false;
  size_t largestPart = SIZE_MAX;
  // Each may change what is still to come.
  std::function<void()> onConnect;
  std::function<void(AsciiView request)> onRequest;

  // What the client did.
  int connections = 0;                                       // Children made.
  std::vector<std::pair<EFI_IPv4_ADDRESS, uint16_t>> peers;  // At each configuration.
  std::vector<Ascii> requests;

  size_t sent = 0;  // Of the first segment.
  EFI_TCP4_IO_TOKEN* receiving = nullptr;
};

Tcp4Peer& Tcp4();

// A card whose service binding makes TCP4 children that all talk to the one peer.
EFI_HANDLE NewTcp4Card();

}  // namespace orvo::fake
