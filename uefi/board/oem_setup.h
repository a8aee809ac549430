// The setup driver's interface for board code: the variable cache, two dialogs, the profile page and the defaults.
// It is installed on the driver's image handle when the graphical setup first starts.
#pragma once

#include "uefi/hii.h"
#include "uefi/status.h"
#include "uefi/types.h"

// One entry of the edit cache; its position is the index of the setup variable.
struct OemVariableEntry {
  void* Buffer;
  size_t Size;
};

// Both tables are valid until the cache or the forms next change.
struct OemVariableTables {
  OemVariableEntry* EditCache;
  // A uint32_t count, that many uint32_t offsets from the start of the list, then the 128-byte variable records.
  const void* Variables;
};

struct OemMessageRecord {
  uint16_t Reserved;
  uint16_t TitleToken;
  EFI_HII_HANDLE HiiHandle;
  uint16_t TextToken;
};
static_assert(offsetof(OemMessageRecord, TitleToken) == 2);
static_assert(offsetof(OemMessageRecord, HiiHandle) == 8);
static_assert(offsetof(OemMessageRecord, TextToken) == 16);

enum class ProfileMode : uint8_t { Load = 0, Save = 1 };

enum class ProfileResult : int64_t { Ok = 0, Damaged = -1, WrongPlatform = -2, WrongProcessor = -3, Failed = -4 };

// Load: *size and *buffer hold the whole profile file. Save: the callback returns the file's bytes through them, in a
// buffer that stays the callback's own.
using ProfileCallback = ProfileResult(EFIAPI*)(ProfileMode mode, size_t* size, void** buffer);

struct OemSetupProtocol {
  static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  static constexpr uint8_t kMessageBoxFailed = 255;

  EFI_STATUS(EFIAPI* GetVariableTables)(OemVariableTables* tables);
  EFI_STATUS(EFIAPI* WriteVariableByIndex)(uint32_t index, const void* buffer, size_t size);
  // Returns a pool block that the caller frees, or null.
  void*(EFIAPI* ReadVariableByIndex)(uint32_t index, size_t* size);
  // Returns the index of the chosen button, or kMessageBoxFailed.
  uint8_t(EFIAPI* ShowBoardMessageBox)(const OemMessageRecord* message, uint8_t type);
  // Hands out the cache's own bytes: what is written through them is stored by the next save.
  EFI_STATUS(EFIAPI* FindCachedVariable)(const char16_t* name, const EFI_GUID* guid, void** buffer, size_t* size);
  uint32_t(EFIAPI* GetEditBoxKeyState)();
  size_t(EFIAPI* Reserved)();
  // `buffer` has room for maximumLength characters and a terminator.
  EFI_STATUS(EFIAPI* OemStringInputBox)
  (EFI_HII_HANDLE handle, uint16_t titleToken, uint16_t promptToken, char16_t* buffer, size_t maximumLength);
  EFI_STATUS(EFIAPI* LaunchProfilePage)(ProfileCallback callback);
  void(EFIAPI* LoadStandardDefaults)();
};
static_assert(sizeof(OemSetupProtocol) == 10 * sizeof(void*));
