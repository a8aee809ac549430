// The extended message box, the progress box and the timed box.
#include "text/popups/post_boxes.h"

#include <algorithm>
#include <tuple>

#include "base/clock.h"
#include "base/state_reset.h"

namespace orvo {
namespace {

// Owned by its timer.
struct TimedBox {
  std::unique_ptr<TextMessageBox> box;
  Event timer;
};

// The last box that was shown without a time limit.
std::unique_ptr<TextMessageBox> lastingBox;

void EFIAPI CloseTimedBox(EFI_EVENT, void* box) { delete static_cast<TimedBox*>(box); }

bool ClearsScreenFirst(MessageBoxScheme scheme) {
  return (static_cast<uint32_t>(scheme) & static_cast<uint32_t>(MessageBoxScheme::ClearScreenFirst)) != 0;
}

void UpdateProgressBox(TextMessageBox& box, const char16_t* text, size_t percent, PopupHotKey* key) {
  if (text) box.SetBody(text);
  box.SetPercentage(percent);
  box.Draw();
  const ActionRecord action = TextActionReader().ReadAction();
  if (key && action.IsKey()) *key = action.AsHotKey();
}

}  // namespace

EFI_STATUS ShowTextMessageBoxEx(const MessageBoxContents& contents, std::span<const PopupHotKey> hotKeys,
                                uint8_t* choice, PopupHotKey* pressedHotKey) {
  const MessageBoxType buttons = ButtonsOf(contents.type);
  if (buttons == MessageBoxType::Custom && contents.buttonTokens.size() > MessageBoxContents::kMostButtons) {
    return EFI_UNSUPPORTED;
  }

  TextActionReader reader;
  TextMessageBox box(contents);
  if (ClearsScreenFirst(contents.scheme)) ClearTextScreen();
  while (!box.Choice()) {
    box.Draw();
    ActionRecord action = reader.ReadAction();
    box.HandleAction(action);
    if (std::any_of(hotKeys.begin(), hotKeys.end(), [&](const PopupHotKey& key) { return action.Matches(key); })) {
      if (pressedHotKey) *pressedHotKey = action.AsHotKey();
      return EFI_SUCCESS;
    }
    if (action.IsKey() && buttons == MessageBoxType::NoButtons) return EFI_SUCCESS;
  }
  if (choice) *choice = *box.Choice();
  return EFI_SUCCESS;
}

EFI_STATUS ShowTextProgressBox(ProgressBoxAction action, StringView title, const char16_t* text, StringView legend,
                               size_t percent, void** box, PopupHotKey* key) {
  if (action < ProgressBoxAction::Open || action > ProgressBoxAction::Close) return EFI_SUCCESS;
  if (!box || (action != ProgressBoxAction::Open && !*box)) return EFI_UNSUPPORTED;

  if (action == ProgressBoxAction::Open) {
    auto* opened = new TextMessageBox({String(title), String(ViewOf(text)), String(legend), MessageBoxType::Progress});
    opened->Draw();
    *box = opened;
  } else if (action == ProgressBoxAction::Update) {
    UpdateProgressBox(*static_cast<TextMessageBox*>(*box), text, percent, key);
  } else {
    delete static_cast<TextMessageBox*>(std::exchange(*box, nullptr));
  }
  return EFI_SUCCESS;
}

EFI_STATUS ShowTextTimedBox(StringView title, StringView body, size_t seconds, EFI_EVENT* timer) {
  lastingBox.reset();
  auto timed = std::make_unique<TimedBox>();
  timed->box = std::make_unique<TextMessageBox>(
      MessageBoxContents{.title = String(title), .body = String(body), .type = MessageBoxType::NoButtons});
  timed->box->Draw();
  if (seconds == 0) {
    lastingBox = std::move(timed->box);
    return EFI_SUCCESS;
  }

  timed->timer = Event::Timer(TPL_CALLBACK, CloseTimedBox, timed.get());
  if (!timed->timer) return EFI_OUT_OF_RESOURCES;
  const EFI_STATUS status = timed->timer.SetOnce(seconds * kMillisecondsPerSecond);
  if (EFI_ERROR(status)) return status;
  if (timer) *timer = timed->timer.Get();
  std::ignore = timed.release();
  return EFI_SUCCESS;
}

void ResetPostBoxesState() { lastingBox.reset(); }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetPostBoxesState, [] { return !lastingBox; }};

}  // namespace orvo
