// Checks the calls of other drivers, and passes them to the board's pop-up provider or to the text presentation.
#include "text/post/post_services.h"

#include <algorithm>

#include "base/firmware.h"
#include "engine/engine.h"
#include "engine/startup/popup_provider.h"
#include "text/popups/entry_box.h"
#include "text/popups/list_menu.h"
#include "text/popups/post_boxes.h"
#include "text/post/message_area.h"
#include "text/post/post_images.h"
#include "text/post/post_screen.h"
#include "text/post/progress_bar.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

// Keeps the text POST screen, logo included, while a box covers it.
class PostScreenKeeper {
 public:
  PostScreenKeeper() {
    const PixelSize screen = GetGopResolution();
    if (gEngine.state == EngineState::TextPostScreen) pixels_ = ReadGopRect({0, 0, screen.width, screen.height});
  }
  ~PostScreenKeeper() {
    if (!pixels_) return;
    WriteGopScreen(*pixels_);
    ActiveTextScreen() = *active_;
    ShadowTextScreen() = *shadow_;
  }

 private:
  std::optional<BltBuffer> pixels_;
  SavedTextScreen active_ = SaveTextScreen();
  SavedTextScreen shadow_ = std::make_unique<TextScreenBuffer>(ShadowTextScreen());
};

EFI_STATUS WriteMessage(const char16_t* text, PostMessageLayout layout) {
  if (!IsPostOutputEnabled()) return EFI_UNSUPPORTED;
  if (!gST->ConOut) return EFI_NOT_READY;
  WritePostMessage(ViewOf(text), layout);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PostMessage(const char16_t* text) { return WriteMessage(text, PostMessageLayout::Line); }

EFI_STATUS EFIAPI PostMessageEx(const char16_t* text, PostMessageMode mode) {
  return mode == PostMessageMode::Append ? WriteMessage(text, PostMessageLayout::Append) : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI DrawString(const char16_t* text, ptrdiff_t x, ptrdiff_t y, ImageAlignment alignment,
                             BltPixel foreground, BltPixel background) {
  return DrawPostString(String(ViewOf(text)), {alignment, x, y}, foreground, background);
}

EFI_STATUS EFIAPI PostMessageBox(const char16_t* title, const char16_t* body, MessageBoxType type, uint8_t* choice) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) return provider->PostMessageBox(title, body, type, choice);
  const PostScreenKeeper keeper;
  const uint8_t answer = ShowTextMessageBox(ViewOf(title), ViewOf(body), type);
  if (choice) *choice = answer;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SwitchToPostScreen() {
  if (!IsPostOutputEnabled() || !gEngine.quietBoot) return EFI_UNSUPPORTED;
  LocateGraphicsOutput();
  if (!gEngine.graphicsOutput) return EFI_UNSUPPORTED;
  gEngine.quietBoot = false;
  ShowTextPostScreen();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPostCursor(size_t column, size_t row) {
  if (column >= ScreenColumns() || row >= ScreenRows()) return EFI_UNSUPPORTED;
  gPostMessages.column = column;
  gPostMessages.row = row;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostCursor(size_t* column, size_t* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min(gPostMessages.column, ScreenColumns() - 1);
  *row = std::min(gPostMessages.row, ScreenRows() - 1);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InitPostProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (auto* provider = BindExternalPopupProtocol()) return provider->InitPostProgressBar(x, y, width, height, steps);
  gPostProgressBar.Create({x, y, width, height}, steps);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI StepPostProgressBar() {
  if (auto* provider = BindExternalPopupProtocol()) return provider->StepPostProgressBar();
  if (!gPostProgressBar.IsActive()) return EFI_UNSUPPORTED;
  gPostProgressBar.Step();
  return EFI_SUCCESS;
}

uint32_t EFIAPI GetBootFlowState() { return static_cast<uint32_t>(gEngine.state); }

EFI_STATUS EFIAPI ShowInfoBox(const char16_t* title, const char16_t* body, size_t seconds, EFI_EVENT* timer) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) return provider->ShowInfoBox(title, body, seconds, timer);
  return ShowTextTimedBox(ViewOf(title), ViewOf(body), seconds, timer);
}

EFI_STATUS EFIAPI SetPostAttribute(uint8_t attribute) {
  gPostMessages.attribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostAttribute(uint8_t* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = gPostMessages.attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowPostMenu(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken, PostMenuEntry* entries,
                               uint16_t count, uint16_t* selected) {
  if (!gST->ConOut || gEngine.state < EngineState::BootFlow) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) {
    return provider->ShowPostMenu(strings, titleToken, helpToken, entries, count, selected);
  }
  if (!entries || !selected) return EFI_INVALID_PARAMETER;
  return ShowTextListMenu(strings, titleToken, helpToken, {entries, count}, *selected);
}

EFI_STATUS EFIAPI ShowMessageBoxEx(const char16_t* title, const char16_t* body, const char16_t* legend,
                                   MessageBoxScheme scheme, MessageBoxType type, const uint16_t* buttonTokens,
                                   uint16_t buttonCount, const PopupHotKey* hotKeys, uint16_t hotKeyCount,
                                   uint8_t* choice, PopupHotKey* pressedHotKey) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) {
    return provider->ShowMessageBoxEx(title, body, legend, scheme, type, buttonTokens, buttonCount, hotKeys,
                                      hotKeyCount, choice, pressedHotKey);
  }
  const bool needsTokens = ButtonsOf(type) == MessageBoxType::Custom || buttonCount != 0;
  if (!title || !body || (needsTokens && !buttonTokens) || (hotKeyCount != 0 && !hotKeys)) return EFI_INVALID_PARAMETER;
  return ShowTextMessageBoxEx({.title = title,
                               .body = body,
                               .legend = String(ViewOf(legend)),
                               .type = type,
                               .scheme = scheme,
                               .buttonTokens = {buttonTokens, buttonTokens + buttonCount}},
                              {hotKeys, hotKeyCount}, choice, pressedHotKey);
}

EFI_STATUS EFIAPI ShowProgressBox(ProgressBoxAction action, const char16_t* title, const char16_t* text,
                                  const char16_t* legend, size_t percent, void** box, PopupHotKey* key) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) {
    return provider->ShowProgressBox(action, title, text, legend, percent, box, key);
  }
  return ShowTextProgressBox(action, ViewOf(title), text, ViewOf(legend), percent, box, key);
}

EFI_STATUS EFIAPI ShowTextEntryPopup(EFI_HII_HANDLE strings, uint16_t titleToken, TextEntryItem* items, uint16_t count,
                                     TextEntryValidator* validator) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (auto* provider = BindExternalPopupProtocol()) {
    return provider->ShowTextEntryPopup(strings, titleToken, items, count, validator);
  }
  if (!items || count == 0) return EFI_INVALID_PARAMETER;
  return ShowTextEntryBox(strings, titleToken, {items, count}, validator);
}

}  // namespace

void FillPostServices(SetupEngineProtocol& table) {
  table.PostMessage = PostMessage;
  table.PostMessageEx = PostMessageEx;
  table.DrawPostString = DrawString;
  table.PostMessageBox = PostMessageBox;
  table.SwitchToPostScreen = SwitchToPostScreen;
  table.SetPostCursor = SetPostCursor;
  table.GetPostCursor = GetPostCursor;
  table.InitPostProgressBar = InitPostProgressBar;
  table.StepPostProgressBar = StepPostProgressBar;
  table.GetBootFlowState = GetBootFlowState;
  table.ShowInfoBox = ShowInfoBox;
  table.SetPostAttribute = SetPostAttribute;
  table.ShowPostMenu = ShowPostMenu;
  table.ShowMessageBoxEx = ShowMessageBoxEx;
  table.ShowProgressBox = ShowProgressBox;
  table.GetPostAttribute = GetPostAttribute;
  table.ShowTextEntryPopup = ShowTextEntryPopup;
}

}  // namespace orvo
