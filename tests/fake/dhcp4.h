// A network card with the platform's DHCP4 driver (UEFI 2.10, section 29.2) and one server behind it.
//
// Start runs the process of RFC 2131, section 4.4, on the simulated clock: a DISCOVER, then a REQUEST for the first
// OFFER, each sent again when the configured timeout passes without an answer. After the last try of either the
// process ends in the Init state and signals its event, as the platform's driver does; so does a NAK. The server
// answers every message, unless the plan drops, holds back or refuses the answer to a chosen one. A late answer still
// counts, as it carries the transaction's id.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/bytes.h"
#include "uefi/dhcp4.h"

namespace orvo::fake {

struct Dhcp4Fate {
  bool dropped = false;
  uint64_t delayMilliseconds = 0;
  bool refused = false;  // An ACK that is a NAK: the process ends at once.
};

struct Dhcp4Server {
  // By the number of the message answered, counted from the first DISCOVER (or REQUEST) of the boot.
  std::map<size_t, Dhcp4Fate> offers;
  std::map<size_t, Dhcp4Fate> acks;
  Dhcp4Fate otherOffers;  // The fate of those that are not listed.
  Dhcp4Fate otherAcks;

  EFI_IPv4_ADDRESS clientAddress{192, 168, 100, 50};
  EFI_IPv4_ADDRESS subnetMask{255, 255, 255, 0};
  EFI_IPv4_ADDRESS router{192, 168, 100, 1};
  EFI_IPv4_ADDRESS server{192, 168, 100, 1};
  Bytes replyOptions;  // After the magic cookie of the ACK.
  // The messages of a phase after which the card's driver ends a process unanswered, without a word, when that is
  // fewer than the client asked for: a driver may keep a shorter schedule of its own.
  size_t mostTries = SIZE_MAX;

  // What the card sent, in microseconds of the simulated clock.
  std::vector<uint64_t> discovers;
  std::vector<uint64_t> requests;
  size_t starts = 0;
  size_t stops = 0;
};

Dhcp4Server& Dhcp4();

// A card whose service binding makes DHCP4 children.
EFI_HANDLE NewDhcp4Card();

}  // namespace orvo::fake
