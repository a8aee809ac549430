#include "engine/oem/oem_setup.h"

#include "base/pool.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/setup_data/blob.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

// The tables in the form that board code knows, as they were last asked for.
struct ExportedTables {
  std::vector<OemVariableEntry> editCache;
  Bytes variables;
} gTables;

EFI_STATUS EFIAPI GetTables(OemVariableTables* tables) {
  if (!tables) return EFI_INVALID_PARAMETER;
  gTables = {.variables = EncodeVariableList(CurrentSetupData().variables)};
  if (gVariables.cache) {
    for (const VariableIndex index : AllVariables()) {
      Bytes& entry = gVariables.cache->MutableEntry(index);
      gTables.editCache.push_back({entry.data(), entry.size()});
    }
  }
  *tables = {gVariables.cache ? gTables.editCache.data() : nullptr, gTables.variables.data()};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteByIndex(uint32_t index, const void* buffer, size_t size) {
  return buffer ? WriteVariableByIndex(VariableAt(index), BytesAt(buffer, size)) : EFI_INVALID_PARAMETER;
}

void* EFIAPI ReadByIndex(uint32_t index, size_t* size) {
  const Bytes value = ReadVariableByIndex(VariableAt(index));
  void* copy = value.empty() ? nullptr : AllocateCopyPool(value);
  if (size) *size = copy ? value.size() : 0;
  return copy;
}

// Board texts follow PlatformLang as it is at the moment of the call.
String BoardText(EFI_HII_HANDLE handle, StringToken token) {
  return GetHiiStringPlatformLang(handle, token).value_or(String());
}

uint8_t EFIAPI ShowBoardMessageBox(const OemMessageRecord* message, uint8_t type) {
  if (!message) return OemSetupProtocol::kMessageBoxFailed;
  return ShowEngineMessageBox(BoardText(message->HiiHandle, message->TitleToken),
                              BoardText(message->HiiHandle, message->TextToken), static_cast<MessageBoxType>(type));
}

EFI_STATUS EFIAPI FindCached(const char16_t* name, const EFI_GUID* guid, void** buffer, size_t* size) {
  if (!name || !guid || !buffer) return EFI_INVALID_PARAMETER;
  const std::span<uint8_t> cached = FindCachedVariable(name, *guid);
  if (cached.empty()) return EFI_NOT_FOUND;
  *buffer = cached.data();
  if (size) *size = cached.size();
  return EFI_SUCCESS;
}

uint32_t EFIAPI GetEditBoxKeyState() { return gOemSetupPages.getEditBoxKeyState(); }

size_t EFIAPI Reserved() { return 0; }

EFI_STATUS EFIAPI OemStringInputBox(EFI_HII_HANDLE handle, uint16_t title, uint16_t prompt, char16_t* buffer,
                                    size_t maximumLength) {
  return buffer ? gOemSetupPages.showStringInputBox(handle, title, prompt, buffer, maximumLength)
                : EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI LaunchProfilePage(ProfileCallback callback) {
  return callback ? gOemSetupPages.launchProfilePage(callback) : EFI_INVALID_PARAMETER;
}

void EFIAPI LoadStandardDefaults() { LoadDefaults(gVariables.standardDefaults, nullptr); }

OemSetupProtocol gProtocol{GetTables,         WriteByIndex,        ReadByIndex, ShowBoardMessageBox,
                           FindCached,        GetEditBoxKeyState,  Reserved,    OemStringInputBox,
                           LaunchProfilePage, LoadStandardDefaults};

}  // namespace

void InstallOemSetupProtocol() {
  if (!ProtocolOn<OemSetupProtocol>(gImageHandle)) Install(gImageHandle, gProtocol);
  AnnounceStage(stage::kOemSetupInstalled);
}

void ResetOemSetupState() { gTables = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetOemSetupState,
                             [] { return AreDefault(gTables.editCache, gTables.variables); }};

}  // namespace orvo
