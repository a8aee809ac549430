// What every client does with the platform's network protocols: own a child instance, wait for a token, add routes.
#pragma once

#include "base/clock.h"
#include "base/debug.h"
#include "base/event.h"
#include "base/protocols.h"
#include "update/net/ipv4.h"

namespace orvo::net {

// Passes a status on, and logs the message (which may take it as %r) when it is an error.
inline EFI_STATUS LogIfFailed(EFI_STATUS status, AsciiView message) {
  if (EFI_ERROR(status)) DebugPrint(message, status);
  return status;
}

// What to log when one of the three steps of opening a child fails.
struct OpenFailureTexts {
  AsciiView noBinding;
  AsciiView noChild;
  AsciiView noProtocol;
};

// An instance of a network protocol on one card. Closing it aborts its pending tokens, so declare it after them.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;
  ~ServiceChild() { Close(); }

  EFI_STATUS Open(EFI_HANDLE card, const OpenFailureTexts& texts) {
    Close();
    binding_ = ProtocolOn<EFI_SERVICE_BINDING_PROTOCOL>(card, Protocol::kServiceGuid);
    if (!binding_) return LogIfFailed(EFI_UNSUPPORTED, texts.noBinding);
    const EFI_STATUS status = binding_->CreateChild(binding_, &child_);
    if (EFI_ERROR(status)) return LogIfFailed(status, texts.noChild);
    return LogIfFailed(gBS->OpenProtocol(child_, &Protocol::kGuid, reinterpret_cast<void**>(&protocol_), gImageHandle,
                                         child_, EFI_OPEN_PROTOCOL_BY_DRIVER),
                       texts.noProtocol);
  }

  void Close() {
    if (std::exchange(protocol_, nullptr)) gBS->CloseProtocol(child_, &Protocol::kGuid, gImageHandle, child_);
    if (child_) binding_->DestroyChild(binding_, std::exchange(child_, nullptr));
  }

  explicit operator bool() const { return protocol_ != nullptr; }

  // Calls a member of the protocol with the instance as its first argument.
  template <typename Member, typename... Arguments>
  EFI_STATUS Call(Member Protocol::*member, Arguments... arguments) const {
    return protocol_ ? (protocol_->*member)(protocol_, arguments...) : EFI_NOT_STARTED;
  }

 private:
  EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
  EFI_HANDLE child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

// A completion token with its event. The notification only sets a flag; the caller polls for it.
template <typename Token>
class Completion : public Token {
 public:
  Completion() : Token{}, event_(orvo::Event::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnSignal, this)) {}
  Completion(Completion&&) = delete;

  // Readies the token for its next operation. Without an event the protocol refuses it.
  Token* Arm() {
    done_ = false;
    this->Event = event_.Get();
    this->Status = EFI_NOT_READY;
    return this;
  }

  bool IsDone() const { return done_; }

  // The token's status, or EFI_TIMEOUT with the token still pending.
  template <typename Poll>
  EFI_STATUS Wait(uint64_t milliseconds, Poll poll) {
    for (const Deadline deadline(milliseconds); !done_; poll()) {
      if (deadline.HasPassed()) return EFI_TIMEOUT;
    }
    return this->Status;
  }

 private:
  static void EFIAPI OnSignal(EFI_EVENT, void* self) { static_cast<Completion*>(self)->done_ = true; }

  orvo::Event event_;
  volatile bool done_ = false;
};

template <typename Protocol>
EFI_STATUS AddRoutes(const ServiceChild<Protocol>& child, std::span<const Ipv4Route> routes) {
  DebugPrint("RouteTableSize=%x\n", routes.size());
  for (const Ipv4Route& route : routes) {
    if (route.gateway == kNoAddress) continue;
    const EFI_STATUS status = child.Call(&Protocol::Routes, false, &route.subnet, &route.mask, &route.gateway);
    if (EFI_ERROR(status)) return status;
    DebugPrint("Route %s/%s via %s\n", DottedText(route.subnet), DottedText(route.mask), DottedText(route.gateway));
  }
  return EFI_SUCCESS;
}

}  // namespace orvo::net
