// The platform's TCP4 driver, with a scripted peer.
#include "tests/fake/tcp4.h"

#include <algorithm>

#include "base/protocols.h"
#include "tests/fake/boot_services.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

// What one poll of the driver costs the client.
constexpr size_t kPollMicroseconds = 100'000;

EFI_STATUS Complete(EFI_COMPLETION_TOKEN* token, EFI_STATUS status = EFI_SUCCESS) {
  token->Status = status;
  return gBS->SignalEvent(token->Event);
}

// Hands the pending receive what comes next, if anything does.
void Deliver() {
  Tcp4Peer& peer = Tcp4();
  EFI_TCP4_IO_TOKEN* token = peer.receiving;
  if (!token || peer.segments.empty()) return;
  peer.receiving = nullptr;
  const auto [room, buffer] = token->RxData->FragmentTable[0];
  const AsciiView rest = AsciiView(peer.segments.front()).substr(peer.sent);
  const size_t count =
      CopyBytes({static_cast<uint8_t*>(buffer), std::min<size_t>(room, peer.largestPart)}, ElementBytes(rest));
  peer.sent += count;
  if (peer.sent == peer.segments.front().size()) {
    peer.segments.pop_front();
    peer.sent = 0;
  }
  token->RxData->DataLength = static_cast<uint32_t>(count);
  Complete(token, count != 0 ? EFI_SUCCESS : EFI_CONNECTION_FIN);
}

EFI_STATUS EFIAPI Configure(EFI_TCP4_PROTOCOL*, const EFI_TCP4_CONFIG_DATA* data) {
  if (data) Tcp4().peers.emplace_back(data->AccessPoint.RemoteAddress, data->AccessPoint.RemotePort);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Connect(EFI_TCP4_PROTOCOL*, EFI_COMPLETION_TOKEN* token) {
  Tcp4().receiving = nullptr;
  if (Tcp4().onConnect) Tcp4().onConnect();
  return Complete(token);
}

EFI_STATUS EFIAPI Transmit(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) {
  const auto [size, buffer] = token->TxData->FragmentTable[0];
  Tcp4().requests.emplace_back(static_cast<const char*>(buffer), size);
  if (Tcp4().onRequest) Tcp4().onRequest(Tcp4().requests.back());
  return Complete(token);
}

EFI_STATUS EFIAPI Receive(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) {
  Tcp4().receiving = token;
  if (!Tcp4().onePartPerPoll) Deliver();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Close(EFI_TCP4_PROTOCOL*, EFI_TCP4_CLOSE_TOKEN* token) { return Complete(token); }

EFI_STATUS EFIAPI Poll(EFI_TCP4_PROTOCOL*) {
  gBS->Stall(kPollMicroseconds);
  if (Tcp4().onePartPerPoll) Deliver();
  return EFI_SUCCESS;
}

EFI_TCP4_PROTOCOL gTcp{
    .Configure = Configure, .Connect = Connect, .Transmit = Transmit, .Receive = Receive, .Close = Close, .Poll = Poll};

EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
  ++Tcp4().connections;
  return Install(*child, gTcp);
}

EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
  Tcp4().receiving = nullptr;  // Its token goes with it.
  return Uninstall(child, gTcp);
}

}  // namespace

Tcp4Peer& Tcp4() { return Singleton<Tcp4Peer>(); }

EFI_HANDLE NewTcp4Card() {
  static EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
  return NewHandle(EFI_TCP4_PROTOCOL::kServiceGuid, &binding);
}

}  // namespace orvo::fake
