// The platform's DHCP4 driver and a server, on the simulated clock.
#include "tests/fake/dhcp4.h"

#include <algorithm>

#include "base/protocols.h"
#include "tests/fake/boot_services.h"
#include "tests/fake/machine.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr uint64_t kMicrosecondsPerMillisecond = 1'000;
// RFC 2131, section 3: the reply's fixed header, before the magic cookie.
constexpr size_t kFixedHeaderSize = 236;
constexpr uint8_t kMagicCookie[] = {99, 130, 83, 99};

// One child: its configuration, its process and the timers that drive it.
struct Child {
  EFI_DHCP4_PROTOCOL protocol{};
  EFI_DHCP4_CONFIG_DATA config{};
  std::vector<uint32_t> discoverTimeouts, requestTimeouts;  // Copied, as the driver reads them later too.
  EFI_DHCP4_STATE state = Dhcp4Stopped;
  EFI_EVENT completion = nullptr;
  EFI_EVENT retry = nullptr;   // The timeout of the message last sent.
  EFI_EVENT answer = nullptr;  // The answer on its way.
  uint32_t tries = 0;          // Of the message last sent.
  bool refused = false;        // The answer on its way is a NAK.
  Bytes reply;                 // An EFI_DHCP4_PACKET.
};

struct Card {
  std::vector<std::unique_ptr<Child>> children;
};

Child& ChildOf(EFI_DHCP4_PROTOCOL* protocol) { return *reinterpret_cast<Child*>(protocol); }

void SetTimer(EFI_EVENT event, uint64_t microseconds) {
  gBS->SetTimer(event, TimerRelative, microseconds * 10);  // In units of 100 ns.
}

void Cancel(Child& child) {
  gBS->SetTimer(child.retry, TimerCancel, 0);
  gBS->SetTimer(child.answer, TimerCancel, 0);
}

void Finish(Child& child, EFI_DHCP4_STATE state) {
  Cancel(child);
  child.state = state;
  if (child.completion) gBS->SignalEvent(std::exchange(child.completion, nullptr));
}

Dhcp4Fate FateOf(const std::map<size_t, Dhcp4Fate>& listed, const Dhcp4Fate& other, size_t number) {
  const auto found = listed.find(number);
  return found != listed.end() ? found->second : other;
}

// Sends the message of the child's state, and the server's answer unless it is dropped.
void Send(Child& child) {
  Dhcp4Server& server = Dhcp4();
  const bool selecting = child.state == Dhcp4Selecting;
  std::vector<uint64_t>& sent = selecting ? server.discovers : server.requests;
  const std::vector<uint32_t>& timeouts = selecting ? child.discoverTimeouts : child.requestTimeouts;
  const size_t number = sent.size();
  sent.push_back(NowMicroseconds());
  const Dhcp4Fate fate =
      selecting ? FateOf(server.offers, server.otherOffers, number) : FateOf(server.acks, server.otherAcks, number);
  if (!fate.dropped) {
    child.refused = fate.refused;
    SetTimer(child.answer, fate.delayMilliseconds * kMicrosecondsPerMillisecond);
  }
  const uint32_t seconds = child.tries < timeouts.size() ? timeouts[child.tries] : 1;
  ++child.tries;
  SetTimer(child.retry, seconds * kMicrosecondsPerSecond);
}

void BuildReply(Child& child) {
  const Dhcp4Server& server = Dhcp4();
  Bytes message(kFixedHeaderSize);
  message[0] = 2;  // BOOTREPLY
  message.insert(message.end(), std::begin(kMagicCookie), std::end(kMagicCookie));
  message.insert(message.end(), server.replyOptions.begin(), server.replyOptions.end());
  message.push_back(255);
  const uint32_t length = static_cast<uint32_t>(message.size());
  child.reply.assign(offsetof(EFI_DHCP4_PACKET, Dhcp4), 0);
  child.reply.insert(child.reply.end(), message.begin(), message.end());
  auto* packet = reinterpret_cast<EFI_DHCP4_PACKET*>(child.reply.data());
  packet->Size = packet->Length = length;
}

void EFIAPI OnAnswer(EFI_EVENT, void* context) {
  Child& child = *static_cast<Child*>(context);
  if (child.state == Dhcp4Selecting) {
    gBS->SetTimer(child.retry, TimerCancel, 0);
    child.state = Dhcp4Requesting;
    child.tries = 0;
    return Send(child);
  }
  if (child.state != Dhcp4Requesting) return;
  if (child.refused) return Finish(child, Dhcp4Init);
  BuildReply(child);
  Finish(child, Dhcp4Bound);
}

void EFIAPI OnRetry(EFI_EVENT, void* context) {
  Child& child = *static_cast<Child*>(context);
  const uint32_t asked = child.state == Dhcp4Selecting ? child.config.DiscoverTryCount : child.config.RequestTryCount;
  if (child.tries >= std::min<size_t>(asked, Dhcp4().mostTries)) return Finish(child, Dhcp4Init);
  Send(child);
}

EFI_STATUS EFIAPI GetModeData(EFI_DHCP4_PROTOCOL* protocol, EFI_DHCP4_MODE_DATA* mode) {
  const Child& child = ChildOf(protocol);
  const Dhcp4Server& server = Dhcp4();
  *mode = {.State = child.state, .ConfigData = child.config};
  if (child.state != Dhcp4Bound) return EFI_SUCCESS;
  mode->ClientAddress = server.clientAddress;
  mode->ServerAddress = server.server;
  mode->RouterAddress = server.router;
  mode->SubnetMask = server.subnetMask;
  mode->ReplyPacket = reinterpret_cast<const EFI_DHCP4_PACKET*>(child.reply.data());
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Configure(EFI_DHCP4_PROTOCOL* protocol, const EFI_DHCP4_CONFIG_DATA* config) {
  Child& child = ChildOf(protocol);
  if (child.state == Dhcp4Selecting || child.state == Dhcp4Requesting) return EFI_ACCESS_DENIED;
  if (!config) {
    child.state = Dhcp4Stopped;
    return EFI_SUCCESS;
  }
  child.config = *config;
  child.discoverTimeouts.assign(config->DiscoverTimeout, config->DiscoverTimeout + config->DiscoverTryCount);
  child.requestTimeouts.assign(config->RequestTimeout, config->RequestTimeout + config->RequestTryCount);
  child.state = Dhcp4Init;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(EFI_DHCP4_PROTOCOL* protocol, EFI_EVENT completion) {
  Child& child = ChildOf(protocol);
  if (child.state == Dhcp4Stopped) return EFI_NOT_STARTED;
  if (child.state == Dhcp4Selecting || child.state == Dhcp4Requesting) return EFI_ALREADY_STARTED;
  ++Dhcp4().starts;
  child.completion = completion;
  child.state = Dhcp4Selecting;
  child.tries = 0;
  Send(child);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(EFI_DHCP4_PROTOCOL* protocol) {
  Child& child = ChildOf(protocol);
  ++Dhcp4().stops;
  Cancel(child);
  child.completion = nullptr;
  child.state = Dhcp4Stopped;
  child.reply.clear();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* handle) {
  auto child = std::make_unique<Child>();
  child->protocol = {.GetModeData = GetModeData, .Configure = Configure, .Start = Start, .Stop = Stop};
  gBS->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnRetry, child.get(), &child->retry);
  gBS->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnAnswer, child.get(), &child->answer);
  const EFI_STATUS status = Install(*handle, child->protocol);
  Singleton<Card>().children.push_back(std::move(child));
  return status;
}

EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE handle) {
  std::vector<std::unique_ptr<Child>>& children = Singleton<Card>().children;
  for (auto at = children.begin(); at != children.end(); ++at) {
    Child& child = **at;
    if (ProtocolOn<EFI_DHCP4_PROTOCOL>(handle) != &child.protocol) continue;
    Cancel(child);
    gBS->CloseEvent(child.retry);
    gBS->CloseEvent(child.answer);
    const EFI_STATUS status = Uninstall(handle, child.protocol);
    children.erase(at);
    return status;
  }
  return EFI_INVALID_PARAMETER;
}

}  // namespace

Dhcp4Server& Dhcp4() { return Singleton<Dhcp4Server>(); }

EFI_HANDLE NewDhcp4Card() {
  static EFI_SERVICE_BINDING_PROTOCOL binding{.CreateChild = CreateChild, .DestroyChild = DestroyChild};
  return NewHandle(EFI_DHCP4_PROTOCOL::kServiceGuid, &binding);
}

}  // namespace orvo::fake
