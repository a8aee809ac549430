#include "text/boot/password_box.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keyboard.h"
#include "engine/startup/popup_provider.h"
#include "engine/strings/hii_strings.h"
#include "text/post/graphics_screen.h"
#include "text/screen/console.h"
#include "text/screen/drawing.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"
#include "text/screen/wrapping.h"

namespace orvo {
namespace {

constexpr TextAttribute kBoxColors = attribute::kWhite | attribute::kOnBlue;
constexpr TextAttribute kFieldColors = attribute::kBlue | attribute::kOnLightGray;

constexpr size_t kMargin = 2;       // From the box's edge to its lines.
constexpr size_t kTitleMargin = 3;  // The title leaves more of the frame visible.
constexpr size_t kRowsBelowTitle = 4;

std::optional<KeyEvent> ReadStandardKey() {
  auto* input = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  EFI_KEY_DATA data{};
  if (!input || EFI_ERROR(input->ReadKeyStrokeEx(input, &data))) return std::nullopt;
  const KeyEvent key{data.Key.ScanCode, data.Key.UnicodeChar, data.KeyState.KeyShiftState,
                     data.KeyState.KeyToggleState};
  return key.IsStateOnly() ? std::nullopt : std::optional(key);
}

// Polls, because the boot password is asked for in a notification function, which may not wait for an event.
KeyEvent WaitForKey() {
  constexpr size_t kPollMicroseconds = 1000;
  for (;; gBS->Stall(kPollMicroseconds)) {
    const bool hasKeyCodes = ProtocolOn<KeyCodeProtocol>(gST->ConsoleInHandle);
    if (const std::optional<KeyEvent> key = hasKeyCodes ? ReadWaitingKey() : ReadStandardKey()) return *key;
  }
}

void ShowLine(PromptCell at, size_t width, StringView text, TextAttribute colors) {
  FillScreenArea({at.column, at.row, width, 1}, colors);
  DrawTextAt(at.column, at.row, CutToWidth(text, width), colors);
  MarkRowsDirty(at.row, at.row);
  FlushTextScreen();
}

void EnterTextMode() {
  SetConsoleMode(ConsoleMode::Text);
  const std::optional<TextModeSize> mode = QueryTextMode();
  if (!mode) {
    SetScreenGeometry(kFallbackTextMode.columns, kFallbackTextMode.rows);
  } else if (*mode != TextModeSize{ScreenColumns(), ScreenRows()}) {
    SelectTextMode();
    BlankShadowScreen();
  }
}

class PasswordBox final : public PasswordScreen {
 public:
  void OverTextScreen(const std::function<void()>& prompt) override {
    SavedTextScreen saved = SaveTextScreen();
    prompt();
    RestoreTextScreen(std::move(saved));
  }

  void OverPostScreen(const std::function<void()>& prompt) override {
    std::optional<BltBuffer> logo = CaptureGopScreen();
    prompt();
    RestoreGopScreen(std::move(logo));
  }

  size_t WidthOf(Str text) override { return GetStringDisplayWidth(GetHiiString(text)); }

  void Clear() override {
    ClearTextScreen();
    FlushTextScreen();
  }

  PromptCell DrawPasswordBox(uint16_t titleToken, size_t width) override {
    PromptCell entry;
    if (PopupProviderProtocol* provider = BindExternalPopupProtocol()) {
      provider->DrawPasswordBox(titleToken, width, &entry.column, &entry.row);
      return entry;
    }

    EnterTextMode();
    const String title = GetHiiString(OwnStrings(), titleToken);
    const size_t room = Remaining(ScreenColumns(), 2);
    const size_t boxWidth =
        std::min(std::max(width + 2 * kMargin, GetStringDisplayWidth(title) + 2 * kTitleMargin), room);
    const size_t titleWidth = Remaining(boxWidth, 2 * kMargin);
    const size_t titleLines = std::max<size_t>(WrapText(title, titleWidth).size(), 1);
    const TextRect box{(room - boxWidth) / 2, Remaining(ScreenRows(), 1 + kRowsBelowTitle) / 2, boxWidth,
                       titleLines + kRowsBelowTitle};
    DrawShadowedBox(box, kBoxColors, true, false);
    DrawWrappedText({box.column + kMargin, box.row, titleWidth, titleLines}, title, kBoxColors);
    MarkRowsDirty(box.row, box.Bottom() - 1);
    FlushTextScreen();
    return {box.column + kMargin, box.row + titleLines + 1};
  }

  EFI_STATUS ReadPasswordText(SecretText& text, PromptCell at) override {
    text.Clear();
    const size_t width = text.MaximumLength();
    if (PopupProviderProtocol* provider = BindExternalPopupProtocol()) {
      return provider->ReadPassword(text.Field().data(), width, at.column, at.row, 0);
    }

    TypingCursor cursor;
    for (;;) {
      const size_t length = text.View().size();
      ShowLine(at, width, String(length, u'*'), kFieldColors);
      cursor.ShowAt(at.column + std::min(length, width - 1), at.row, kFieldColors);

      const KeyEvent key = WaitForKey();
      if (key.character == CHAR_CARRIAGE_RETURN) return EFI_SUCCESS;
      if (key.character == CHAR_BACKSPACE) {
        text.RemoveLast();
      } else if (key.character) {
        text.Append(key.character);
      } else if (key.scanCode == SCAN_ESC) {
        text.Clear();
        return EFI_ABORTED;
      } else if (key.scanCode == SCAN_NULL) {
        CallHook(kHookInvalidKey);
      }
    }
  }

  void ShowPasswordError(size_t width, Str text, PromptCell at, Wait wait) override {
    if (PopupProviderProtocol* provider = BindExternalPopupProtocol()) {
      provider->ShowPasswordError(width, TokenOf(text), at.column, at.row, wait == Wait::ForEnter);
      return;
    }

    ShowLine(at, width, GetHiiString(text), kBoxColors);
    if (wait == Wait::No) return;
    while (WaitForKey().character != CHAR_CARRIAGE_RETURN) {
    }
    ShowLine(at, width, {}, kBoxColors);
  }
};

PasswordBox gPasswordBox;

}  // namespace

PasswordScreen& TextPasswordScreen() { return gPasswordBox; }

}  // namespace orvo
