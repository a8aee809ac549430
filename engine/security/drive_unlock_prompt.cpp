#include "engine/security/drive_unlock_prompt.h"

#include <algorithm>

#include "base/debug.h"
#include "engine/engine.h"
#include "engine/security/drive_list.h"
#include "uefi/board/ide_sec_dev.h"

namespace orvo {
namespace {

constexpr uint32_t kInvalidDrivePasswordError = 0x03051004;

// A drive allows five attempts between power cycles. The last two are kept for the master password.
constexpr size_t kUserTries = 3;
constexpr size_t kAllTries = 5;

class UnlockPrompt {
 public:
  UnlockPrompt(PasswordScreen& screen, HddDriveRecord& drive) : screen_(screen), drive_(drive) {}

  void Run() {
    const bool hasMaster = GetHddPasswordFlags(drive_).value_or(0) & HddSecurityProtocol::kMasterPasswordSet;
    OpenBox(Str::EnterUserPassword);
    if (hasMaster) ShowLine(Str::EscapeForMasterPassword, entry_.row + 1);
    Outcome outcome = Ask(HddPasswordKind::User, kUserTries);
    if (outcome == Outcome::StillLocked && hasMaster) {
      OpenBox(Str::EnterMasterPassword);
      outcome = Ask(HddPasswordKind::Master, kAllTries);
    }

    if (outcome == Outcome::NeedsPowerCycle) {
      ShowVerdict(Str::DriveNeedsPowerCycle);
    } else if (outcome == Outcome::StillLocked) {
      ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kInvalidDrivePasswordError);
      ShowVerdict(Str::DriveStaysLocked);
    }
  }

 private:
  enum class Outcome { Unlocked, StillLocked, NeedsPowerCycle };

  Outcome Ask(HddPasswordKind kind, size_t limit) {
    while (tries_ < limit) {
      if (GetHddStatus(drive_).value_or(0) & HddSecurityProtocol::kAttemptsExhausted) return Outcome::NeedsPowerCycle;
      SecretText typed(IdeSecDev::kPasswordLength);
      if (EFI_ERROR(screen_.ReadPasswordText(typed, entry_))) break;
      if (!EFI_ERROR(UnlockHddDrive(typed.View(), drive_, kind))) return Outcome::Unlocked;
      if (++tries_ < kAllTries) ShowAndWait(Str::InvalidPassword);
    }
    return Outcome::StillLocked;
  }

  void DrawBox(Str widest) {
    width_ =
        std::max({IdeSecDev::kPasswordLength, screen_.WidthOf(Str::EscapeForMasterPassword), screen_.WidthOf(widest)});
    screen_.Clear();
    entry_ = screen_.DrawPasswordBox(drive_.nameToken, width_);
  }

  void OpenBox(Str request) {
    DrawBox(request);
    ShowLine(request, entry_.row - 1);
  }

  void ShowVerdict(Str text) {
    DrawBox(text);
    ShowAndWait(text);
  }

  void ShowLine(Str text, size_t row) {
    screen_.ShowPasswordError(width_, text, {entry_.column, row}, PasswordScreen::Wait::No);
  }
  void ShowAndWait(Str text) { screen_.ShowPasswordError(width_, text, entry_, PasswordScreen::Wait::ForEnter); }

  PasswordScreen& screen_;
  HddDriveRecord& drive_;
  PromptCell entry_;
  size_t width_ = 0;
  size_t tries_ = 0;
};

}  // namespace

void PromptHddUnlock(PasswordScreen& screen, HddDriveRecord& drive) {
  DrainKeysBeforePrompt();
  AnnounceStage(stage::kDriveUnlockBegins);
  screen.OverTextScreen([&] {
    UnlockPrompt(screen, drive).Run();
    AnnounceStage(stage::kDriveUnlockEnds);
    screen.Clear();
  });
}

}  // namespace orvo
