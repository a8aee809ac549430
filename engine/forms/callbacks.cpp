// Hands a question's value to its driver, and acts on the answer.
#include "engine/forms/callbacks.h"

#include <utility>

#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/exit/exit_prompts.h"
#include "engine/forms/callback_context.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/formsets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/presentation.h"
#include "engine/forms/question.h"
#include "engine/passwords/passwords.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

// What the editor of a question has left for the next callback.
struct PendingEdit {
  std::optional<Bytes> snapshot;
  std::optional<String> text;
  size_t orderedListEntryCount = 0;
  bool operator==(const PendingEdit&) const = default;
};
PendingEdit gEdit;

void DropPendingText() {
  if (gEdit.text) SecureWipe(*gEdit.text);
  gEdit.text.reset();
}

size_t WidthShownToDriver(const SetupControl& control) {
  const size_t width = GetStoredWidth(control);
  if (control.type != SetupControlType::OrderedList || gEdit.orderedListEntryCount == 0) return width;
  return std::min(width, gEdit.orderedListEntryCount * GetOptionValueType(control).width);
}

std::optional<EFI_BROWSER_ACTION> BrowserActionOf(EngineAction action) {
  switch (action) {
    case EngineAction::Change: return EFI_BROWSER_ACTION_CHANGING;
    case EngineAction::Retrieve:
    case EngineAction::FormOpen:
    case EngineAction::FormClose: return static_cast<EFI_BROWSER_ACTION>(action);
  }
  return std::nullopt;
}

// The action that asks for a question's value in a default store: each range of stores has a range of actions
// (UEFI 2.10, EFI_HII_CONFIG_ACCESS_PROTOCOL.Callback). A store outside them is asked of no driver.
std::optional<EFI_BROWSER_ACTION> DefaultActionOf(uint16_t defaultStoreId) {
  struct Range {
    uint16_t firstStore;
    uint16_t count;
    EFI_BROWSER_ACTION firstAction;
  };
  constexpr uint16_t kActionsPerRange = 0x1000;
  constexpr uint16_t kNamedStores = EFI_HII_DEFAULT_CLASS_SAFE + 1;
  constexpr Range kRanges[] = {
      {EFI_HII_DEFAULT_CLASS_STANDARD, kNamedStores, EFI_BROWSER_ACTION_DEFAULT_STANDARD},
      {EFI_HII_DEFAULT_CLASS_PLATFORM_BEGIN, kActionsPerRange, EFI_BROWSER_ACTION_DEFAULT_PLATFORM},
      {EFI_HII_DEFAULT_CLASS_HARDWARE_BEGIN, kActionsPerRange, EFI_BROWSER_ACTION_DEFAULT_HARDWARE},
      {EFI_HII_DEFAULT_CLASS_FIRMWARE_BEGIN, kActionsPerRange, EFI_BROWSER_ACTION_DEFAULT_FIRMWARE},
  };
  for (const Range& range : kRanges) {
    if (defaultStoreId >= range.firstStore && defaultStoreId - range.firstStore < range.count) {
      return range.firstAction + (defaultStoreId - range.firstStore);
    }
  }
  return std::nullopt;
}

bool Discards(EFI_BROWSER_ACTION_REQUEST request) {
  return request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD || request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
}

// A form whose checks refuse its values, or whose values could not all be stored, stays open, with the driver's text
// or the settings named.
bool CommitCurrentPage() {
  if (ChecksRefuseCommit(gFormsPlace.currentPage)) return false;
  std::vector<VariableIndex> refused;
  const EFI_STATUS status = CommitPage(gFormsPlace.currentPage, &refused);
  if (!refused.empty()) ReportUnsavedVariables(refused);
  return !EFI_ERROR(status);
}

// The form's own request to apply or discard it ends what the user had pending in it (UEFI 2.10, section 35.5,
// EFI_BROWSER_ACTION_REQUEST_FORM_APPLY and its kin).
void SettleCurrentForm() {
  if (const SetupPage* page = GetPageRecord(gFormsPlace.currentPage)) SettlePrivateEdits(page->hiiHandle);
}

void ProcessActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  const FormsPresentation& front = gFormsPresentation;
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: return front.confirmResetWithoutSaving();
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: return front.confirmSaveAndExit();
    case EFI_BROWSER_ACTION_REQUEST_EXIT: return front.confirmExitWithoutSaving();
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      if (!CommitCurrentPage()) return;
      SettleCurrentForm();
      return front.closeCurrentForm();
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardPage(gFormsPlace.currentPage);
      SettleCurrentForm();
      return front.closeCurrentForm();
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
      if (CommitCurrentPage()) SettleCurrentForm();
      return;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: DiscardPage(gFormsPlace.currentPage); return SettleCurrentForm();
  }
}

// One question's exchange with its driver.
class DriverCall {
 public:
  struct Answer {
    EFI_STATUS status;
    EFI_BROWSER_ACTION_REQUEST request;
  };

  DriverCall(EFI_HII_HANDLE hiiHandle, uint16_t questionId, std::optional<VariableIndex> variable = std::nullopt)
      : hiiHandle_(hiiHandle), questionId_(questionId), variable_(variable) {}

  EFI_STATUS Connect() { return FindConfigAccess(hiiHandle_, access_); }

  // The buffer is an EFI_IFR_TYPE_VALUE, or the longer value of an ordered list.
  void SetValue(uint8_t type, ByteSpan value) {
    type_ = type;
    value_ = ToBytes(value);
    value_.resize(std::max(value.size(), sizeof(EFI_IFR_TYPE_VALUE)));
  }
  ByteSpan Value() const { return value_; }

  Answer Send(EFI_BROWSER_ACTION action) {
    const CallbackContext context(hiiHandle_, variable_);
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    auto* value = reinterpret_cast<EFI_IFR_TYPE_VALUE*>(value_.data());
    const EFI_STATUS status = access_->Callback(access_, action, questionId_, type_, value, &request);
    return {status, EFI_ERROR(status) ? EFI_BROWSER_ACTION_REQUEST_NONE : request};
  }

  EFI_STATUS SendAndObey(EFI_BROWSER_ACTION action) {
    if (const EFI_STATUS status = Connect(); EFI_ERROR(status)) return status;
    const Answer answer = Send(action);
    ProcessActionRequest(answer.request);
    return answer.status;
  }

 private:
  EFI_HII_HANDLE hiiHandle_;
  uint16_t questionId_;
  std::optional<VariableIndex> variable_;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access_ = nullptr;
  uint8_t type_ = EFI_IFR_TYPE_UNDEFINED;
  Bytes value_ = Bytes(sizeof(EFI_IFR_TYPE_VALUE));
};

DriverCall CallFor(const SetupControl& control, uint16_t questionId) {
  if (control.privateOffset || control.type == SetupControlType::Ref) return {control.hiiHandle, questionId};
  return {control.hiiHandle, questionId, control.variable};
}

// The HII database never frees a token, so those that have carried a text are emptied and kept for the next one.
class CarrierTokens {
 public:
  bool operator==(const CarrierTokens&) const = default;
  StringToken Take(EFI_HII_HANDLE handle, const String& text) {
    const auto spare =
        std::find_if(spare_.begin(), spare_.end(), [&](const Spare& one) { return one.handle == handle; });
    if (spare == spare_.end()) return NewStringAllLanguages(handle, text);
    const StringToken token = spare->token;
    spare_.erase(spare);
    // The driver may have replaced its strings since.
    const bool isStillSpare = FindHiiString(handle, token) == String();
    return isStillSpare ? SetStringAllLanguages(handle, token, text) : NewStringAllLanguages(handle, text);
  }

  void GiveBack(EFI_HII_HANDLE handle, StringToken token) {
    ClearStringAllLanguages(handle, token);
    spare_.push_back({handle, token});
  }

 private:
  struct Spare {
    EFI_HII_HANDLE handle;
    StringToken token;
    bool operator==(const Spare&) const = default;
  };
  std::vector<Spare> spare_;
} gCarriers;

// A question's value on its way to the driver and back. A text travels in a string token, which is emptied afterwards.
class OfferedValue {
 public:
  OfferedValue(const SetupControl& control, DriverCall& call)
      : control_(control), call_(call), type_(GetQuestionValueType(control.opcode)) {
    const size_t width = WidthShownToDriver(control);
    typed_ = control.type == SetupControlType::Password && gEdit.text;
    offered_ = typed_ ? TextAtWidth(*gEdit.text, width) : ReadQuestionBytes(control, width);
    if (type_ == EFI_IFR_TYPE_STRING) {
      String text = LoadString(offered_);
      token_ = gCarriers.Take(control.hiiHandle, text);
      SecureWipe(text);
      call.SetValue(type_, AsBytes(token_));
    } else if (type_ == EFI_IFR_TYPE_OTHER) {
      call.SetValue(type_, ifr::Tail(control.opcode, offsetof(EFI_IFR_ACTION, QuestionConfig)));
    } else {
      call.SetValue(type_, offered_);
    }
  }

  ~OfferedValue() {
    if (token_ != kNoString) gCarriers.GiveBack(control_.hiiHandle, token_);
    SecureWipe(offered_);
  }

  // Caches the value as the driver left it. Outside an edit only a value that the driver changed is stored, so that
  // nothing it has set through BrowserCallback is undone.
  void Store(bool edited) {
    if (offered_.empty() || control_.variable == VariableIndex::DriveSecurity) return;
    Bytes answer = Answered();
    const bool altered = answer != offered_;
    if ((typed_ || altered) && type_ == EFI_IFR_TYPE_STRING && IsEncodedPasswordQuestion(control_)) {
      String text = LoadString(answer);
      WriteQuestionBytes(control_, EncodePassword(text, answer.size()));
      SecureWipe(text);
    } else if (edited || altered) {
      WriteQuestionBytes(control_, answer);
    }
    SecureWipe(answer);
  }

 private:
  Bytes Answered() const {
    if (type_ != EFI_IFR_TYPE_STRING) return ToBytes(call_.Value().first(offered_.size()));
    std::optional<String> text = FindHiiString(control_.hiiHandle, *LoadAt<StringToken>(call_.Value()));
    if (!text) return offered_;
    Bytes answer = *text == LoadString(offered_) ? offered_ : TextAtWidth(*text, offered_.size());
    SecureWipe(*text);
    return answer;
  }

  const SetupControl& control_;
  DriverCall& call_;
  uint8_t type_;
  bool typed_ = false;
  Bytes offered_;
  StringToken token_ = kNoString;
};

EFI_STATUS Exchange(const SetupControl& control, uint16_t questionId, EFI_BROWSER_ACTION action) {
  DriverCall call = CallFor(control, questionId);
  if (action == EFI_BROWSER_ACTION_FORM_OPEN) return call.SendAndObey(action);

  // While the driver looks at the new value, the cache holds the old one; it stays there if the driver refuses.
  OfferedValue value(control, call);
  if (const std::optional<Bytes> old = std::exchange(gEdit.snapshot, std::nullopt); old && !old->empty()) {
    if (const EFI_STATUS status = WriteQuestionBytes(control, *old); EFI_ERROR(status)) return status;
  }
  if (const EFI_STATUS status = call.Connect(); EFI_ERROR(status)) return status;

  // EFI_UNSUPPORTED only says that the driver has no use for CHANGING.
  const bool edit = action == EFI_BROWSER_ACTION_CHANGING && control.type != SetupControlType::Ref;
  auto [status, request] = call.Send(action);
  if (edit && status == EFI_UNSUPPORTED) status = EFI_SUCCESS;

  // The value is stored first, so that a request to apply the form applies it too. A default is the driver's only
  // when it answers EFI_SUCCESS.
  const bool asksDefault = action >= EFI_BROWSER_ACTION_DEFAULT_STANDARD;
  const bool answered = !EFI_ERROR(status) || (status == EFI_NOT_FOUND && !asksDefault);
  if (answered && !Discards(request)) value.Store(edit);
  ProcessActionRequest(request);
  if (edit && status == EFI_SUCCESS) call.SendAndObey(EFI_BROWSER_ACTION_CHANGED);
  return status;
}

EFI_STATUS Invoke(const SetupControl& control, uint16_t questionId, std::optional<EFI_BROWSER_ACTION> browserAction) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (browserAction && ResolveHiiHandle(control.hiiHandle) == gEngine.hiiHandle) {
    status = EFI_SUCCESS;
  } else if (browserAction && GetQuestionValueType(control.opcode) != EFI_IFR_TYPE_UNDEFINED) {
    // An action request may make the front end drop the row that owns the control.
    status = Exchange(SetupControl(control), questionId, *browserAction);
  }
  DropPendingText();
  gEdit = {};
  return status;
}

}  // namespace

EFI_STATUS InvokeQuestionCallback(const SetupControl& control, uint16_t questionId, EngineAction action) {
  return Invoke(control, questionId, BrowserActionOf(action));
}

bool TakeDriverDefault(const SetupControl& control, uint16_t defaultStoreId) {
  if (!control.interactive) return false;
  SnapshotQuestionValue(nullptr);
  return Invoke(control, control.questionId, DefaultActionOf(defaultStoreId)) == EFI_SUCCESS;
}

void InvokeAllQuestionCallbacks(EngineAction action) { InvokeFormSetQuestionCallbacks(nullptr, action); }

void InvokeFormSetQuestionCallbacks(EFI_HII_HANDLE hiiHandle, EngineAction action) {
  ForEachLiveControl([=](const SetupControl& control) {
    if (!control.interactive || (hiiHandle && control.hiiHandle != hiiHandle)) return;
    SnapshotQuestionValue(nullptr);
    InvokeQuestionCallback(control, control.questionId, action);
  });
}

EFI_STATUS SendActionRefreshCallback(const SetupControl& control, uint16_t questionId) {
  DriverCall call = CallFor(control, questionId);
  call.SetValue(EFI_IFR_TYPE_OTHER, AsBytes(GetPromptToken(control.opcode)));
  return call.SendAndObey(EFI_BROWSER_ACTION_CHANGING);
}

EFI_STATUS SendChangedCallback(EFI_HII_HANDLE hiiHandle, uint16_t questionId, uint64_t value) {
  DriverCall call(hiiHandle, questionId);
  call.SetValue(EFI_IFR_TYPE_NUM_SIZE_64, AsBytes(value));
  const EFI_STATUS status = call.Connect();
  if (!EFI_ERROR(status)) call.Send(EFI_BROWSER_ACTION_CHANGED);
  return status;
}

EFI_STATUS RouteActionQuestionConfig(const SetupControl& control) {
  if (!control.opcode) return EFI_UNSUPPORTED;
  if (control.opcode->OpCode != EFI_IFR_ACTION_OP || control.opcode->Length != sizeof(EFI_IFR_ACTION)) {
    return EFI_SUCCESS;
  }
  const uint16_t token = ifr::Read<EFI_IFR_ACTION>(control.opcode).QuestionConfig;
  const String configuration = token != 0 ? GetHiiString(control.hiiHandle, token) : String();
  return configuration.empty() ? EFI_SUCCESS : RouteConfiguration(control.hiiHandle, configuration);
}

void SnapshotQuestionValue(const SetupControl* control) {
  gEdit.snapshot.reset();
  if (control && control->interactive) gEdit.snapshot = ReadQuestionBytes(*control, WidthShownToDriver(*control));
}

void SetPendingQuestionText(const SetupControl* control, StringView text) {
  DropPendingText();
  if (control && control->interactive) gEdit.text = String(text);
}

void SetOrderedListEntryCount(size_t count) { gEdit.orderedListEntryCount = count; }

bool IsEncodedPasswordQuestion(const SetupControl& control) {
  return IsOneOf(control.variable, VariableIndex::Passwords, VariableIndex::DriveSecurity);
}

void ResetCallbacksState() {
  DropPendingText();  // A password typed but not yet handed over is wiped, not merely forgotten.
  gEdit = {};
  gCarriers = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetCallbacksState,
                             [] { return AreDefault(gEdit, gCarriers); }};

}  // namespace orvo
