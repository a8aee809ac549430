// Sends and receives the whole Ethernet frames of one EtherType, through a Managed Network child.
#pragma once

#include <functional>
#include <memory>

#include "uefi/managed_network.h"
#include "update/net/ppp/pppoe_frame.h"
#include "update/net/transport.h"

namespace orvo::net {

// Notifications run at TPL_CALLBACK, and Send must be called at that level too.
class EthernetPort {
 public:
  using Receiver = std::function<void(ByteSpan frame)>;

  EthernetPort() = default;
  ~EthernetPort();

  EFI_STATUS Open(EFI_HANDLE card, EtherType etherType, Receiver receiver);
  EFI_STATUS GetStationAddress(EthernetAddress& address) const;
  void Send(Bytes frame);
  void Poll() const { mnp_.Call(&EFI_MANAGED_NETWORK_PROTOCOL::Poll); }

 private:
  struct Transmission {
    ~Transmission() { SecureWipe(frame); }

    Bytes frame;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data{};
    Completion<EFI_MANAGED_NETWORK_COMPLETION_TOKEN> token;
  };

  static void EFIAPI OnReceived(EFI_EVENT, void* self);
  EFI_STATUS PostReceive();

  Receiver receiver_;
  Event received_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN receiveToken_{};
  std::vector<std::unique_ptr<Transmission>> transmissions_;
  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> mnp_;
};

}  // namespace orvo::net
