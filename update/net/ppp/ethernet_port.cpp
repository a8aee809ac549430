#include "update/net/ppp/ethernet_port.h"

namespace orvo::net {
namespace {

using Mnp = EFI_MANAGED_NETWORK_PROTOCOL;

constexpr OpenFailureTexts kOpenTexts{"Locate Mnp Service Binding Fail = %r\n", "Create Mnp Child Fail= %r\n",
                                      "Open Mnp Protocol Fail= %r\n"};

}  // namespace

// Holding the level keeps the aborted token's notification from running until its event is closed.
EthernetPort::~EthernetPort() {
  const ScopedTpl lock(TPL_CALLBACK);
  mnp_.Close();
  received_.Close();
}

EFI_STATUS EthernetPort::Open(EFI_HANDLE card, EtherType etherType, Receiver receiver) {
  receiver_ = std::move(receiver);
  EFI_STATUS status = mnp_.Open(card, kOpenTexts);
  if (EFI_ERROR(status)) return status;
  const EFI_MANAGED_NETWORK_CONFIG_DATA configuration{.ProtocolTypeFilter = static_cast<uint16_t>(etherType),
                                                      .EnableUnicastReceive = true,
                                                      .EnableBroadcastReceive = true,
                                                      .FlushQueuesOnReset = true};
  status = mnp_.Call(&Mnp::Configure, &configuration);
  if (EFI_ERROR(status)) return LogIfFailed(status, "Include Mnp Configuration Table Fail = %r\n");
  received_ = Event::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnReceived, this);
  return received_ ? PostReceive() : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EthernetPort::GetStationAddress(EthernetAddress& address) const {
  EFI_SIMPLE_NETWORK_MODE mode{};
  const EFI_STATUS status = mnp_.Call(&Mnp::GetModeData, nullptr, &mode);
  CopyBytes(address, mode.CurrentAddress);
  return LogIfFailed(status, "Get Underlayer Mode(SnpMode) Fail = %r\n");
}

void EthernetPort::Send(Bytes frame) {
  std::erase_if(transmissions_, [](const auto& earlier) { return earlier->token.IsDone(); });
  auto transmission = std::make_unique<Transmission>();
  transmission->frame = std::move(frame);
  const auto size = static_cast<uint32_t>(transmission->frame.size());
  transmission->data = {.DataLength = static_cast<uint32_t>(size - kEthernetHeaderSize),
                        .HeaderLength = kEthernetHeaderSize,
                        .FragmentCount = 1,
                        .FragmentTable = {{size, transmission->frame.data()}}};
  transmission->token.TxData = &transmission->data;
  const EFI_STATUS status = mnp_.Call(&Mnp::Transmit, transmission->token.Arm());
  if (!EFI_ERROR(LogIfFailed(status, "Mnp Transmit Fail\n"))) transmissions_.push_back(std::move(transmission));
}

EFI_STATUS EthernetPort::PostReceive() {
  receiveToken_ = {{received_.Get(), EFI_NOT_READY}};
  return mnp_.Call(&Mnp::Receive, &receiveToken_);
}

void EFIAPI EthernetPort::OnReceived(EFI_EVENT, void* self) {
  auto& port = *static_cast<EthernetPort*>(self);
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* data = port.receiveToken_.RxData;
  if (EFI_ERROR(LogIfFailed(port.receiveToken_.Status, "Mnp error, Status=%r.\n")) || !data) return;
  ByteWriter frame;
  frame.Append(BytesAt(data->MediaHeader, data->HeaderLength)).Append(BytesAt(data->PacketData, data->DataLength));
  gBS->SignalEvent(data->RecycleEvent);
  port.receiver_(frame.View());
  port.PostReceive();
}

}  // namespace orvo::net
