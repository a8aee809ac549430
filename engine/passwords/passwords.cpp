#include "engine/passwords/passwords.h"

#include <algorithm>

#include "base/debug.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/boot/boot_flow.h"
#include "engine/engine.h"
#include "engine/hooks/hooks.h"
#include "engine/passwords/password_hash.h"
#include "engine/passwords/password_screen.h"
#include "engine/startup/popup_provider.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

constexpr char16_t kSystemAccessName[] = u"SystemAccess";
constexpr EFI_GUID kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;

// PI 1.8, volume 3: the codes of the DXE boot-services driver class.
constexpr uint32_t kVerifyingPasswordCode = 0x03051006;
constexpr uint32_t kInvalidPasswordError = 0x03051001;

constexpr size_t kTries = 3;
constexpr size_t kLength = PasswordVariable::kPasswordLength;

// With such a multiplier no ASCII password encoded to a field of zeros, which would mean "not set".
static_assert(settings::kPasswordMultiplier % 2 == 1 && settings::kPasswordMultiplier > 0xFF &&
              settings::kPasswordMultiplier <= 0xFFFF);

AccessLevel gAccessLevel = AccessLevel::Unchecked;

ByteSpan UserField(const PasswordVariable& variable) { return AsBytes(variable).first(kPasswordFieldsSize / 2); }
ByteSpan AdministratorField(const PasswordVariable& variable) {
  return AsBytes(variable).subspan(offsetof(PasswordVariable, administratorPassword), kPasswordFieldsSize / 2);
}

AccessLevel LevelOfPassword(SecretText& typed) {
  const std::optional<PasswordVariable> stored = ReadPasswordVariable();
  if (!stored) return AccessLevel::Unchecked;

  const auto opens = [&](ByteSpan field) { return StoredPasswordMatches(field, typed.View()); };
  if (opens(AdministratorField(*stored))) return AccessLevel::Administrator;
  if (!opens(UserField(*stored))) return AccessLevel::Unchecked;
  return IsAllZero(AdministratorField(*stored)) ? AccessLevel::Administrator : AccessLevel::User;
}

void EncodeNothing(std::span<char16_t> /*field*/) {}

void EncodeCurrentPassword(std::span<char16_t> field) { CallHook(kHookEncodePassword, EncodePasswordDefault, field); }

// How versions before the key derivation stored a password: each unit XORed with a multiple of a constant.
void EncodeEarlierVersionsPassword(std::span<char16_t> field) {
  UpperCaseAscii(field);
  for (size_t position = 0; position < field.size(); ++position) {
    field[position] ^= static_cast<char16_t>((position + 1) * settings::kPasswordMultiplier);
  }
}

AccessLevel AskForPassword(PasswordScreen& screen) {
  const size_t width = std::max(screen.WidthOf(Str::InvalidPassword), kLength);
  const PromptCell entry = screen.DrawPasswordBox(TokenOf(Str::EnterPassword), width);
  for (size_t tries = kTries; tries > 0;) {
    SecretText typed(kLength);
    const EFI_STATUS status = screen.ReadPasswordText(typed, entry);
    if (status == EFI_ABORTED) continue;
    if (EFI_ERROR(status)) break;
    if (const AccessLevel level = LevelOfPassword(typed); level != AccessLevel::Unchecked) return level;
    if (--tries > 0) screen.ShowPasswordError(width, Str::InvalidPassword, entry, PasswordScreen::Wait::ForEnter);
  }
  screen.ShowPasswordError(width, Str::InvalidPassword, entry, PasswordScreen::Wait::No);
  return AccessLevel::Unchecked;
}

// When every try fails, the box stays on the screen.
void RunPasswordPrompt(PasswordScreen& screen) {
  AnnounceStage(stage::kPasswordPromptBegins);
  ReportStatusCode(EFI_PROGRESS_CODE, kVerifyingPasswordCode);
  DrainKeysBeforePrompt();
  screen.OverTextScreen([&screen] {
    const AccessLevel level = AskForPassword(screen);
    if (level == AccessLevel::Unchecked) {
      AnnounceStage(stage::kPasswordFailed);
      ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kInvalidPasswordError);
      AnnounceStage(stage::kPasswordPromptEnds);
      HaltMachine();
    }
    screen.Clear();
    SetAccessLevel(level);
    AnnounceStage(level == AccessLevel::User ? stage::kUserPasswordAccepted : stage::kAdministratorPasswordAccepted);
    AnnounceStage(stage::kPasswordPromptEnds);
  });
}

void RequirePassword(PasswordCheckKind kind) {
  if (PopupProviderProtocol* provider = BindExternalPopupProtocol()) {
    size_t tries = kTries;
    SetAccessLevel(static_cast<AccessLevel>(provider->CheckPassword(kind, &tries, 0)));
  } else if (gPasswordScreen) {
    RunPasswordPrompt(*gPasswordScreen);
  }
  if (gAccessLevel == AccessLevel::Unchecked) HaltMachine();
}

}  // namespace

std::optional<PasswordVariable> ReadPasswordVariable() {
  Bytes value = GetCachedVariable(VariableIndex::Passwords);
  if (value.size() != sizeof(PasswordVariable)) value = ReadVariableByIndex(VariableIndex::Passwords);
  return value.size() == sizeof(PasswordVariable) ? LoadAt<PasswordVariable>(value) : std::nullopt;
}

PasswordState GetPasswordState() {
  const std::optional<PasswordVariable> stored = ReadPasswordVariable();
  if (!stored) return {};
  return {.userSet = !IsAllZero(UserField(*stored)), .administratorSet = !IsAllZero(AdministratorField(*stored))};
}

AccessLevel GetAccessLevel() { return gAccessLevel; }

void SetAccessLevel(AccessLevel level) {
  gAccessLevel = level;
  if (level == AccessLevel::Unchecked) return;
  const uint8_t restricted = level == AccessLevel::User;
  WriteVariable(kSystemAccessName, kSystemAccessGuid, kThisBootOnly, AsBytes(restricted));
}

Bytes EncodePassword(StringView text, size_t size) {
  SecretText secret(size / sizeof(char16_t));
  text.copy(secret.Field().data(), secret.MaximumLength());
  if (!text.empty()) CallHook(kHookEncodePassword, EncodePasswordDefault, secret.Field());
  Bytes field(size);
  CopyBytes(field, ElementBytes(secret.Field()));
  return field;
}

void EncodePasswordDefault(std::span<char16_t> field) {
  SecretText text(field.size());
  std::copy(field.begin(), field.end(), text.Field().begin());
  UpperCaseAscii(text.Field());
  DerivePasswordKey(text.View(), {reinterpret_cast<uint8_t*>(field.data()), field.size_bytes()});
}

// Also takes a field of an earlier version, and one that another tool wrote as the upper-cased text.
bool StoredPasswordMatches(ByteSpan field, StringView text) {
  if (IsAllZero(field) || text.empty()) return false;
  SecretText candidate(field.size() / sizeof(char16_t));
  for (const auto encode : {EncodeNothing, EncodeEarlierVersionsPassword, EncodeCurrentPassword}) {
    candidate.Clear();
    text.copy(candidate.Field().data(), candidate.MaximumLength());
    UpperCaseAscii(candidate.Field());
    encode(candidate.Field());
    if (SameBytes(field.first(candidate.Field().size_bytes()), ElementBytes(candidate.Field()))) return true;
  }
  return false;
}

bool CheckBootPassword() {
  if (gAccessLevel != AccessLevel::Unchecked || !GetPasswordState().userSet) return false;
  RequirePassword(PasswordCheckKind::Boot);
  return true;
}

void CheckSetupPassword() {
  if (gAccessLevel != AccessLevel::Unchecked) return;
  if (GetPasswordState().administratorSet) {
    RequirePassword(PasswordCheckKind::Setup);
  } else {
    SetAccessLevel(AccessLevel::Administrator);
  }
}

void DrainKeysBeforePrompt() {
  CallHook(kHookPollHotKeys);
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
}

void ResetPasswordsState() { gAccessLevel = AccessLevel::Unchecked; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetPasswordsState,
                             [] { return gAccessLevel == AccessLevel::Unchecked; }};

}  // namespace orvo
