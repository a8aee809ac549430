#include "update/net/ppp/pppoe_service.h"

#include "base/state_reset.h"
#include "generated/settings.h"

namespace orvo::net {
namespace {

// The protocols' own counters end a silent peer sooner; this ends one that answers without ever agreeing.
constexpr uint64_t kStageLimitMilliseconds = 60'000;

constexpr OpenFailureTexts kIpTexts{"Locate Ip Service Binding Protocol Fail= %r\n",
                                    "Create Ip Child Handle Fail = %r\n", "Open Ip Protocol Fail= %r\n"};

// Installed by the first session when no other driver has published the record.
OrvoPppoeData gOwnRecord{};
void ResetPppoeServiceState() { gOwnRecord = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Boot, ResetPppoeServiceState,
                             [] { return AreDefault(gOwnRecord); }};

void EFIAPI OnTick(EFI_EVENT, void* session) { static_cast<PppoeSession*>(session)->Tick(); }

EFI_STATUS ReportFailure(LinkFailure failure) {
  switch (failure) {
    case LinkFailure::Pap: return LogIfFailed(EFI_INVALID_PARAMETER, "PAP_FAIL\n");
    case LinkFailure::Chap: return LogIfFailed(EFI_INVALID_PARAMETER, "CHAP_FAIL\n");
    case LinkFailure::Ipcp: return LogIfFailed(EFI_UNSUPPORTED, "IPCP_FAIL\n");
    default: return LogIfFailed(EFI_UNSUPPORTED, "LCP_FAIL\n");
  }
}

}  // namespace

EFI_STATUS PPPOEService::Init(EFI_HANDLE card, const PppoeAccount& account, uint32_t lastHostUniq) {
  DebugPrint("PPPOE Environment Init\nConfigPtr->Login_Name = %a\n", FieldText(account.Login_Name));
  EthernetAddress station{};
  EFI_STATUS status = OpenPorts(card);
  if (!EFI_ERROR(status)) status = discoveryPort_.GetStationAddress(station);
  if (EFI_ERROR(status)) return LogIfFailed(status, "PPPOE Environment Init Fail = %r\n");

  const ScopedTpl lock(TPL_CALLBACK);
  session_.emplace(
      station, settings::kPppoeServiceName, account, [this](Bytes frame) { Send(std::move(frame)); }, lastHostUniq);
  timer_ = Event::Timer(TPL_CALLBACK, OnTick, &*session_);
  status = timer_.SetPeriodic(PppoeSession::kTickMilliseconds);
  if (!EFI_ERROR(status)) DebugPrint("PPPOE Environment Success\n");
  return LogIfFailed(status, "Init create Callback event = %r\n");
}

EFI_STATUS PPPOEService::OpenPorts(EFI_HANDLE card) {
  auto receive = [this](ByteSpan frame) {
    if (session_) session_->Receive_PPPOE_Frame(frame);
  };
  EFI_STATUS status = discoveryPort_.Open(card, EtherType::Discovery, receive);
  if (!EFI_ERROR(status)) status = sessionPort_.Open(card, EtherType::Session, receive);
  return EFI_ERROR(status) ? status : ip_.Open(card, kIpTexts);
}

// A frame carries its own EtherType, so either port can send it.
void PPPOEService::Send(Bytes frame) { discoveryPort_.Send(std::move(frame)); }

template <typename Condition>
bool PPPOEService::AwaitSession(Condition reached) {
  for (const Deadline deadline(kStageLimitMilliseconds); !deadline.HasPassed(); discoveryPort_.Poll()) {
    const ScopedTpl lock(TPL_CALLBACK);
    if (session_->Failure() != LinkFailure::None) return false;
    if (reached()) return true;
  }
  return false;
}

EFI_STATUS PPPOEService::Discovery() {
  DebugPrint("PPPOE Discovery Phase\n");
  if (!session_) return EFI_NOT_READY;
  {
    const ScopedTpl lock(TPL_CALLBACK);
    if (session_->State() != PPPOEState::Idle) return LogIfFailed(EFI_ALREADY_STARTED, "EFI ALREADY STARTED\n");
    session_->StartDiscovery();
  }
  const bool granted = AwaitSession([this] { return session_->State() == PPPOEState::Session; });
  return LogIfFailed(granted ? EFI_SUCCESS : EFI_UNSUPPORTED, "Discovery fail\n");
}

EFI_STATUS PPPOEService::Session(Ipv4Address& local, Ipv4Address& dnsServer) {
  DebugPrint("PPPOE Session Phase start\n");
  {
    const ScopedTpl lock(TPL_CALLBACK);
    if (!session_ || session_->State() != PPPOEState::Session) return EFI_NOT_READY;
    session_->Link().Open();
  }
  const bool opened = AwaitSession([this] { return session_->Link().IsOpened(); });

  const ScopedTpl lock(TPL_CALLBACK);
  if (!opened) return ReportFailure(session_->Failure());
  local = session_->Link().Addresses().LocalAddress();
  dnsServer = session_->Link().Addresses().PrimaryDnsAddress();
  DebugPrint("!!PPP Connect IpConfig!!\n");
  return LogIfFailed(Publish(), "Init_MnpConfig = %r\n");
}

EFI_STATUS PPPOEService::Publish() const {
  auto* record = Locate<OrvoPppoeData>();
  if (!record) {
    record = &gOwnRecord;
    const EFI_STATUS status = Install(gImageHandle, gOwnRecord);
    DebugPrint("OrvoPppoeData InstallProtocolInterface Status=%r\n", status);
    if (EFI_ERROR(status)) return status;
  }
  const PPPOEAddress& address = session_->Address();
  *record = {.Active = 1,
             .ClientAddress = address.station,
             .ServerAddress = address.server,
             .EtherType = static_cast<uint16_t>(EtherType::Session),
             .VersionType = kPppoeVersionType,
             .Code = static_cast<uint8_t>(PppoeCode::SessionData),
             .SessionId = __builtin_bswap16(address.sessionId),
             .Protocol = static_cast<uint16_t>(PppProtocol::Ip)};
  return EFI_SUCCESS;
}

void PPPOEService::Stop() {
  const ScopedTpl lock(TPL_CALLBACK);
  if (!session_ || !timer_.Get()) return;
  DebugPrint("PPPOE_Stop start\n");
  if (auto* record = Locate<OrvoPppoeData>()) record->Active = 0;
  timer_.Close();
  session_->PPPOETerminate();
}

}  // namespace orvo::net
