// SendForm and BrowserCallback.
#include "engine/forms/form_browser.h"

#include <algorithm>

#include "base/config_strings.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/boot/legacy_groups.h"
#include "engine/engine.h"
#include "engine/forms/callback_context.h"
#include "engine/forms/formsets.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/forms/setup_entry.h"
#include "engine/front_end.h"
#include "engine/input/post_requests.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

const SendFormRequest* gSendForm = nullptr;

// Setup needs the timer and the input devices, whatever level its caller runs at.
class ApplicationTpl {
 public:
  ApplicationTpl() : caller_(gBS->RaiseTPL(TPL_HIGH_LEVEL)) { gBS->RestoreTPL(TPL_APPLICATION); }
  ~ApplicationTpl() { gBS->RaiseTPL(caller_); }

 private:
  EFI_TPL caller_;
};

EFI_STATUS ShowForms(std::span<EFI_HII_HANDLE> handles, const EFI_GUID* formSetGuid) {
  if (handles.empty()) return EFI_INVALID_PARAMETER;
  if (!gFrontEnd.text.isPostScreenStarted()) gFrontEnd.text.initPostScreen();

  SendFormRequest request;
  if (formSetGuid) request.formSetGuid = *formSetGuid;
  std::copy_if(handles.begin(), handles.end(), std::back_inserter(request.handles), ExportFormsPackage);
  if (request.handles.empty()) return EFI_NOT_FOUND;

  if (!gVariables.cache) {
    FreeVariableSnapshot();
    BuildVariableCache();
  }
  const ApplicationTpl level;
  gFrontEnd.text.setSetupTitleStrings();
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  gFrontEnd.text.stopPostHotKeyTimer();

  // The boot flow goes on where the driver called from.
  const bool setupRequested = gPostRequests.setupRequested;
  const EngineState state = gEngine.state;
  gSendForm = &request;
  const EFI_STATUS status = RunSetupUserInterface();
  gSendForm = nullptr;
  gPostRequests.setupRequested = setupRequested;
  gEngine.state = state;
  return status;
}

EFI_STATUS EFIAPI SendForm(const EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* handles, size_t handleCount,
                           const EFI_GUID* formSetGuid, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                           EFI_BROWSER_ACTION_REQUEST*) {
  if (IsSetupRunning()) {
    ShowEngineMessageBox(u"SendForm Unsupported", u"SendForm Not suppored Nestedly or from Valid Setup Context!");
    return EFI_UNSUPPORTED;
  }
  const EFI_STATUS status = ShowForms({handles, handles ? handleCount : 0}, formSetGuid);
  DropFormSetNotifications();
  FreeVariableSnapshot();
  return status;
}

// Several devices may have a varstore of the same name: the caller's own comes first, and else the last one counts.
std::optional<VariableIndex> FindBufferVarStore(const EFI_GUID& guid, StringView name, EFI_HII_HANDLE caller) {
  std::optional<VariableIndex> found;
  for (const VariableIndex index : AllVariables()) {
    const SetupVariable& variable = *GetVariableRecord(index);
    if (variable.efiVarStore || variable.nameValue || variable.guid != guid || variable.name != name) continue;
    if (caller && variable.hiiHandle == caller) return index;
    found = index;
  }
  return found;
}

std::optional<VariableIndex> FindVariableOfCallback(const CallbackContext& context) {
  return context.Variable() ? context.Variable() : FindFirstVarStore(context.HiiHandle());
}

// A driver that asks from inside its own ExtractConfig must not be asked back for ever.
Bytes BrowserCopyOf(VariableIndex index, const CallbackContext& context) {
  static bool askingStore = false;
  Bytes data = GetCachedVariable(index);
  if (data.empty() && !askingStore) {
    if (const Bytes* kept = context.StoreCopy(index)) {
      data = *kept;
    } else {
      askingStore = true;
      data = ReadVariableByIndex(index);
      askingStore = false;
      context.KeepStoreCopy(index, data);
    }
  }
  data.resize(std::max<size_t>(data.size(), GetVariableRecord(index)->size));
  return data;
}

EFI_STATUS Retrieve(VariableIndex index, const CallbackContext& context, size_t& size, char16_t* results) {
  const String configuration = EncodeBlock(BrowserCopyOf(index, context));
  const size_t capacity = std::exchange(size, (configuration.size() + 1) * sizeof(char16_t));
  if (capacity < size) return EFI_BUFFER_TOO_SMALL;
  CopyToField({results, configuration.size() + 1}, configuration);
  return EFI_SUCCESS;
}

EFI_STATUS Send(VariableIndex index, const CallbackContext& context, StringView configuration) {
  using enum VariableIndex;
  if (GetVariableRecord(index)->nameValue) return EFI_UNSUPPORTED;
  Bytes data = BrowserCopyOf(index, context);
  if (!DecodeBlocks(configuration, data)) return EFI_INVALID_PARAMETER;
  if (!IsOneOf(index, Language, BootOrder, LegacyDevOrder, DriverOrder)) return SetVariableValue(index, 0, data);

  // SetVariableValue would take the bytes for a list position, or for the value of a single slot.
  if (index == LegacyDevOrder) ReselectLegacyGroup();
  ReplaceCachedVariable(index, data);
  gEngine.setupChanged = true;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BrowserCallback(const EFI_FORM_BROWSER2_PROTOCOL*, size_t* resultsSize, char16_t* results,
                                  bool retrieve, const EFI_GUID* variableGuid, const char16_t* variableName) {
  const CallbackContext* context = CallbackContext::Current();
  if (!context) return EFI_UNSUPPORTED;
  if (!resultsSize || (*resultsSize != 0 && !results)) return EFI_INVALID_PARAMETER;
  if (variableGuid && !variableName) return EFI_NOT_FOUND;

  const std::optional<VariableIndex> index = variableGuid
                                                 ? FindBufferVarStore(*variableGuid, variableName, context->HiiHandle())
                                                 : FindVariableOfCallback(*context);
  if (!index || !GetVariableRecord(*index)) return EFI_NOT_FOUND;
  if (GetVariableRecord(*index)->efiVarStore) return EFI_INVALID_PARAMETER;
  return retrieve ? Retrieve(*index, *context, *resultsSize, results) : Send(*index, *context, ViewOf(results));
}

}  // namespace

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser = {SendForm, BrowserCallback};

void RemoveForeignFormBrowser() {
  const std::vector<EFI_HANDLE> handles = HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>();
  if (handles.empty()) return;
  if (auto* browser = ProtocolOn<EFI_FORM_BROWSER2_PROTOCOL>(handles.front())) Uninstall(handles.front(), *browser);
}

const SendFormRequest* CurrentSendForm() { return gSendForm; }

void ResetFormBrowserState() { gSendForm = nullptr; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetFormBrowserState,
                             [] { return gSendForm == nullptr; }};

}  // namespace orvo
