#include "text/boot/text_boot_screen.h"

#include "base/debug.h"
#include "base/image/bmp_decoder.h"
#include "engine/strings/hii_strings.h"
#include "text/popups/post_boxes.h"
#include "text/post/hot_keys.h"
#include "text/post/post_images.h"
#include "text/post/post_screen.h"
#include "text/post/title_strings.h"
#include "text/screen/console.h"
#include "text/screen/screen_buffer.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

void EnsurePostScreen() {
  if (!IsPostScreenStarted()) InitPostScreen();
}

void ShowFlowMessage(uint16_t token, uint16_t seconds) {
  SetConsoleMode(ConsoleMode::Text);
  if (!gST->ConOut) return;
  gST->ConOut->Reset(gST->ConOut, false);
  const TextModeSize mode = QueryTextMode().value_or(kFallbackTextMode);
  SetScreenGeometry(mode.columns, mode.rows);
  ClearTextScreen();
  ShowTextTimedBox({}, GetHiiString(OwnStrings(), token), seconds, nullptr);
}

void DrawBoardImage(ByteSpan bmp, size_t x, size_t y) {
  BltBuffer picture;
  AsciiView why;
  if (EFI_ERROR(BmpToBltBuffer(bmp, picture, &why))) {
    DebugPrint("post: the board's boot picture cannot be drawn (%a)\n", why);
    return;
  }
  BltImageAligned(picture, {ImageAlignment::Custom, static_cast<ptrdiff_t>(x), static_cast<ptrdiff_t>(y)});
}

void PrepareForMessageBox() {
  SelectTextMode();
  ClearTextScreen();
}

void RestoreSavedResolution() {
  const PixelSize saved = gPostImages.resolution;
  if (gEngine.graphicsOutput && saved.width && saved != GetGopResolution())
    SetNearestGopMode(saved.width, saved.height);
}

void InvalidateTextScreen() {
  InvalidateShadowScreen();
  MarkAllRowsDirty();
}

}  // namespace

BootScreen MakeTextBootScreen() {
  return {
      .ensurePostScreen = EnsurePostScreen,
      .stopHotKeyTimer = StopPostHotKeyTimer,
      .setSetupTitleStrings = SetSetupTitleStrings,
      .enablePostOutput = EnablePostOutput,
      .clearGopScreen = ClearGopScreen,
      .showFlowMessage = ShowFlowMessage,
      .drawBoardImage = DrawBoardImage,
      .prepareForMessageBox = PrepareForMessageBox,
      .restoreSavedResolution = RestoreSavedResolution,
      .invalidateTextScreen = InvalidateTextScreen,
  };
}

}  // namespace orvo
