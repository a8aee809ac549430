// Brings the POST screen up.
#include "text/post/post_screen.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/firmware_files.h"
#include "base/state_reset.h"
#include "engine/boot/key_options.h"
#include "engine/engine.h"
#include "engine/hooks/default_handlers.h"
#include "engine/hooks/hooks.h"
#include "engine/passwords/passwords.h"
#include "engine/strings/languages.h"
#include "text/post/bgrt.h"
#include "text/post/hot_keys.h"
#include "text/post/message_area.h"
#include "text/post/post_images.h"
#include "text/post/progress_bar.h"
#include "text/screen/console.h"
#include "text/screen/drawing.h"
#include "text/screen/screen_buffer.h"
#include "uefi/hii_font.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

constexpr EFI_GUID kSmallLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

struct PostScreen {
  bool started = false;
  bool outputEnabled = true;
  bool operator==(const PostScreen&) const = default;
};

PostScreen postScreen;

// Shrinks the geometry to the console's mode. A larger mode is replaced, if `mayChangeMode`, by one that fits.
void AdaptToConsole(bool mayChangeMode) {
  if (!gST->ConOut) return;
  const size_t columns = ScreenColumns();
  const size_t rows = ScreenRows();
  const TextModeSize mode = QueryTextMode().value_or(kFallbackTextMode);
  if (mode.columns <= columns || mode.rows <= rows) {
    SetScreenGeometry(std::min(mode.columns, columns), std::min(mode.rows, rows));
  } else if (mayChangeMode) {
    SelectTextMode();
  }
  NarrowPostScreen(columns);
}

// The logo stands alone: whatever the console showed before, such as the text behind the boot password's box, goes.
void ShowQuietBootLogo() {
  gEngine.state = EngineState::QuietBootLogo;
  SetConsoleMode(ConsoleMode::Graphics);
  ClearGopScreen();
  CallHook(kHookDrawPostScreen);
  gPostProgressBar.Show();
}

// The logo goes into the top-left corner of the text, which the console centres on the screen. Returns its rows.
size_t DrawSmallLogo() {
  if (!gEngine.graphicsOutput) return 0;
  const PixelSize screen = GetGopResolution();
  const ImagePlacement corner{
      .x = static_cast<ptrdiff_t>(Remaining(screen.width, ScreenColumns() * EFI_GLYPH_WIDTH) / 2),
      .y = static_cast<ptrdiff_t>(Remaining(screen.height, ScreenRows() * EFI_GLYPH_HEIGHT) / 2)};
  // This is not the logo that the operating system shows, so it keeps its own size.
  gPostImages.trackingLogoArea = false;
  PixelSize logo;
  DrawPostLogo(kSmallLogoFile, corner, false, &logo);
  ReinstallBgrtTable();
  return (logo.height + EFI_GLYPH_HEIGHT - 1) / EFI_GLYPH_HEIGHT;
}

}  // namespace

void InitPostScreen() {
  postScreen.started = true;
  if (gST->ConOut && !gEngine.consoleAttribute) gEngine.consoleAttribute = gST->ConOut->Mode->Attribute;
  BuildLanguageList();
  const auto settings = ReadPasswordVariable();
  gEngine.quietBoot = settings && settings->quietBoot != QuietBoot::Off;
  AdaptToConsole(!gEngine.quietBoot);

  RunBootPasswordHook(CheckBootPassword);

  if (ShowsQuietBootLogo()) ShowQuietBootLogo();
  if (gST->ConOut) {
    if (!ShowsQuietBootLogo()) ShowTextPostScreen();
    CallHook(kHookPostScreenDone);
  }
  StartPostHotKeyTimer();
}

bool IsPostScreenStarted() { return postScreen.started; }

void CompleteConsoleStartup() {
  RefreshKeyOptions();
  if (gEngine.graphicsOutput) LocateGraphicsOutput();
}

bool ShowsQuietBootLogo() { return gEngine.quietBoot && gEngine.graphicsOutput; }

void DrawBootLogo() {
  if (!gST->ConOut) return;
  if (gEngine.state < EngineState::BootMenu) gEngine.state = EngineState::TextPostScreen;
  SetConsoleMode(ConsoleMode::Text);
  AdaptToConsole(true);
  ClearConsole();
  if (gEngine.state != EngineState::TextPostScreen) {
    ReinstallBgrtTable();
    return;
  }
  PlacePostMessageArea(DrawSmallLogo());
  CallHook(kHookAfterLogo);
}

void ShowTextPostScreen() {
  ClearGopScreen();
  ReinstallBgrtTable();
  DrawBootLogo();
}

void EnablePostOutput(bool enabled) { postScreen.outputEnabled = enabled; }
bool IsPostOutputEnabled() { return postScreen.outputEnabled; }

void DriverEntryDefault() {
  gPostMessages = {};
  HandleOsIndications();
}

void ResetPostScreenState() {
  postScreen = {};
  gPostMessages = {};
  gPostProgressBar = {};
  gPostImages = {};
}

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetPostScreenState,
                             [] { return AreDefault(postScreen, gPostMessages, gPostProgressBar, gPostImages); }};

}  // namespace orvo
