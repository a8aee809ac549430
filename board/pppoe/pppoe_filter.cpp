// Carries IP over the setup driver's PPPoE session. It sits in the Simple Network protocol of every card (UEFI 2.10,
// section 24.1) and, while OrvoPppoeData is active for that card, makes the session look like a plain Ethernet.
#include <memory>

#include "base/containers.h"
#include "base/event.h"
#include "base/protocols.h"
#include "board/pppoe/frames.h"
#include "uefi/simple_network.h"

namespace orvo {
namespace {

using Snp = EFI_SIMPLE_NETWORK_PROTOCOL;

struct Card {
  Snp* protocol;
  Snp real;
  std::vector<Bytes> inFlight;  // Our wrapped copies, until the card is done with them.
  std::vector<void*> finished;  // The callers' buffers, for GetStatus to hand back.
  std::vector<Bytes> arpAnswers;
};

std::vector<std::unique_ptr<Card>> cards;
const OrvoPppoeData* published = nullptr;

Card& CardOf(Snp* protocol) {
  return **FindIf(cards, [&](const auto& card) { return card->protocol == protocol; });
}

const OrvoPppoeData* SessionOn(const Snp& card) {
  if (!published || !published->Active) return nullptr;
  return SameBytes(published->ClientAddress, ByteSpan(card.Mode->CurrentAddress).first(sizeof(EthernetAddress)))
             ? published
             : nullptr;
}

template <typename T>
T TakeFirst(std::vector<T>& queue) {
  T first = std::move(queue.front());
  queue.erase(queue.begin());
  return first;
}

EFI_STATUS SendIp(Card& card, const OrvoPppoeData& session, ByteSpan packet) {
  std::optional<Bytes> frame = WrapIpPacket(session, packet);
  if (!frame) return EFI_INVALID_PARAMETER;
  const EFI_STATUS status =
      card.real.Transmit(card.protocol, 0, frame->size(), frame->data(), nullptr, nullptr, nullptr);
  if (!EFI_ERROR(status)) card.inFlight.push_back(std::move(*frame));
  return status;
}

EFI_STATUS EFIAPI Transmit(Snp* self, size_t headerSize, size_t size, void* buffer, const EFI_MAC_ADDRESS* source,
                           const EFI_MAC_ADDRESS* destination, const uint16_t* etherType) {
  const ScopedTpl lock(TPL_CALLBACK);
  Card& card = CardOf(self);
  const OrvoPppoeData* session = SessionOn(*self);
  ByteReader frame(BytesAt(buffer, size));
  const uint16_t typeInFrame = frame.Read<EthernetHeader>().Type();
  const uint16_t type = headerSize != 0 && etherType ? *etherType : typeInFrame;
  if (!session || (type != EthernetHeader::kIp && type != EthernetHeader::kArp))
    return card.real.Transmit(self, headerSize, size, buffer, source, destination, etherType);

  if (type == EthernetHeader::kIp) {
    if (const EFI_STATUS status = SendIp(card, *session, frame.Rest()); EFI_ERROR(status)) return status;
  } else if (std::optional<Bytes> answer = AnswerArp(*session, frame.Rest())) {
    card.arpAnswers.push_back(std::move(*answer));
  }
  card.finished.push_back(buffer);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetStatus(Snp* self, uint32_t* interruptStatus, void** sentBuffer) {
  const ScopedTpl lock(TPL_CALLBACK);
  Card& card = CardOf(self);
  EFI_STATUS status;
  do {
    status = card.real.GetStatus(self, interruptStatus, sentBuffer);
    if (EFI_ERROR(status) || !sentBuffer) return status;
  } while (std::erase_if(card.inFlight, [&](const Bytes& frame) { return frame.data() == *sentBuffer; }) != 0);
  if (!*sentBuffer && !card.finished.empty()) *sentBuffer = TakeFirst(card.finished);
  return status;
}

EFI_STATUS ReceiveFrame(Card& card, const OrvoPppoeData& session, size_t& size, uint8_t* buffer) {
  if (!card.arpAnswers.empty() && card.arpAnswers.front().size() <= size) {
    size = CopyBytes({buffer, size}, TakeFirst(card.arpAnswers));
    return EFI_SUCCESS;
  }
  const EFI_STATUS status = card.real.Receive(card.protocol, nullptr, &size, buffer, nullptr, nullptr, nullptr);
  if (!EFI_ERROR(status)) size = UnwrapIpFrame(session, {buffer, size}).value_or(size);
  return status;
}

EFI_STATUS EFIAPI Receive(Snp* self, size_t* headerSize, size_t* size, void* buffer, EFI_MAC_ADDRESS* source,
                          EFI_MAC_ADDRESS* destination, uint16_t* etherType) {
  const ScopedTpl lock(TPL_CALLBACK);
  Card& card = CardOf(self);
  const OrvoPppoeData* session = SessionOn(*self);
  if (!session || !size || !buffer)
    return card.real.Receive(self, headerSize, size, buffer, source, destination, etherType);

  const EFI_STATUS status = ReceiveFrame(card, *session, *size, static_cast<uint8_t*>(buffer));
  if (EFI_ERROR(status)) return status;
  const auto header = ByteReader(BytesAt(buffer, *size)).Read<EthernetHeader>();
  if (headerSize) *headerSize = sizeof(header);
  if (source) CopyBytes(*source, header.source);
  if (destination) CopyBytes(*destination, header.destination);
  if (etherType) *etherType = header.Type();
  return status;
}

void EFIAPI FilterNewCards(EFI_EVENT, void*) {
  for (EFI_HANDLE handle : HandlesWith<Snp>()) {
    Snp* protocol = ProtocolOn<Snp>(handle);
    if (protocol->Transmit == Transmit) continue;
    std::erase_if(cards, [&](const auto& gone) { return gone->protocol == protocol; });
    cards.push_back(std::make_unique<Card>(Card{protocol, *protocol}));
    protocol->GetStatus = GetStatus;
    protocol->Transmit = Transmit;
    protocol->Receive = Receive;
  }
}

void EFIAPI FindSession(EFI_EVENT, void*) { published = Locate<OrvoPppoeData>(); }

}  // namespace

EFI_STATUS ImageMain() {
  Event::OnProtocol(Snp::kGuid, TPL_CALLBACK, FilterNewCards).Release();
  Event::OnProtocol(OrvoPppoeData::kGuid, TPL_CALLBACK, FindSession).Release();
  return EFI_SUCCESS;
}

}  // namespace orvo
