#include "engine/boot/shell_start.h"

#include "base/event.h"
#include "base/state_reset.h"
#include "engine/boot/boot_screen.h"
#include "engine/front_end.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

constexpr EFI_GUID kEfiShellInterface = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
constexpr EFI_GUID kUefiShellProtocol = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
constexpr size_t kShellTextMode = 3;

struct ShellNotifications {
  Event efiShell;
  Event uefiShell;
  bool operator==(const ShellNotifications&) const = default;
} gNotifications;

void EFIAPI OnShellStarted(EFI_EVENT, void*) {
  CloseShellStartNotifications();
  gFrontEnd.text.reinstallBgrtTable();
  gBootScreen.clearGopScreen();
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->ClearScreen(console);
  console->EnableCursor(console, true);
  console->SetMode(console, kShellTextMode);
}

}  // namespace

void RegisterShellStartNotifications() {
  gNotifications.efiShell = Event::OnProtocol(kEfiShellInterface, TPL_CALLBACK, OnShellStarted);
  gNotifications.uefiShell = Event::OnProtocol(kUefiShellProtocol, TPL_CALLBACK, OnShellStarted);
}

void CloseShellStartNotifications() { gNotifications = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, CloseShellStartNotifications,
                             [] { return AreDefault(gNotifications); }};

}  // namespace orvo
