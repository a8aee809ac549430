// The POST screen services of the setup engine protocol: the records they take and the type of each function.
// A pop-up provider implements some of the same functions.
#pragma once

#include "uefi/graphics_output.h"
#include "uefi/hii.h"
#include "uefi/status.h"
#include "uefi/types.h"

// Where an image goes. x and y count inwards from the edges named, and are ignored along a centred axis.
enum class ImageAlignment : uint32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  CenterRight = 3,
  BottomRight = 4,
  BottomCenter = 5,
  BottomLeft = 6,
  CenterLeft = 7,
  Center = 8,
  Custom = 9,
};

enum class PostMessageMode : uint32_t { Append = 1 };

// The low four bits choose the buttons (6 to 15 count as Ok), the high four align the body text.
enum class MessageBoxType : uint8_t {
  NoButtons = 0,
  Ok = 1,
  OkCancel = 2,
  YesNo = 3,
  Custom = 4,
  Progress = 5,
  OkLeftAligned = 0x11,
};

// The answer of a message box is the index of its button. Escape answers kSecondButton.
inline constexpr uint8_t kFirstButton = 0;
inline constexpr uint8_t kSecondButton = 1;
inline constexpr uint8_t kNoButton = 0xFF;

enum class MessageBoxScheme : uint32_t {
  Normal = 0,
  Information = 1,
  Question = 2,
  Success = 3,
  Error = 4,
  Critical = 5,
  Plain = 6,
  Neutral = 7,
  ClearScreenFirst = 0x1000,  // A flag, added to one of the above.
};

enum class ProgressBoxAction : uint8_t { Open = 1, Update = 2, Close = 3 };

struct PopupHotKey {
  uint16_t scanCode = 0;
  char16_t character = 0;
  uint32_t shiftState = 0;

  bool operator==(const PopupHotKey&) const = default;
};
static_assert(sizeof(PopupHotKey) == 8);

enum class PostMenuEntryKind : uint8_t {
  Normal = 0,
  Disabled = 1,    // Shown gray and skipped.
  Special = 2,     // Not shown; its hot key chooses it.
  HotKeyOnly = 3,  // Not shown; its hot key leaves the menu, in place of Escape.
};

struct PostMenuEntry {
  static constexpr uint16_t kSeparatorToken = 0;
  static constexpr uint16_t kHiddenToken = 1;  // Turns the entry into a Special one.

  uint16_t token = 0;
  uint16_t reserved1 = 0;
  PopupHotKey hotKey;
  uint32_t reserved2 = 0;
  // Runs when the entry is chosen, and the menu stays open. Without one, choosing the entry ends the menu.
  void(EFIAPI* function)(uint64_t context, void* menu, uint16_t* index) = nullptr;
  uint64_t context = 0;
  PostMenuEntryKind kind = PostMenuEntryKind::Normal;
};
static_assert(sizeof(PostMenuEntry) == 40 && offsetof(PostMenuEntry, kind) == 32);

enum class CharacterClass : uint8_t { Any = 0, Digits = 1, Letters = 2, LettersAndDigits = 3, Validated = 4 };

struct TextEntryItem {
  uint16_t labelToken = 0;
  uint8_t maximumLength = 0;
  CharacterClass characterClass = CharacterClass::Any;
  uint8_t masked = 0;
  char16_t* text = nullptr;  // The initial text and the result: room for maximumLength + 1 characters.
};
static_assert(sizeof(TextEntryItem) == 16);

typedef uint8_t EFIAPI TextEntryValidator(uint16_t itemIndex, char16_t character, const char16_t* text);

typedef EFI_STATUS EFIAPI PostMessageFunction(const char16_t* text);
typedef EFI_STATUS EFIAPI PostMessageExFunction(const char16_t* text, PostMessageMode mode);
typedef EFI_STATUS EFIAPI DrawPostStringFunction(const char16_t* text, ptrdiff_t x, ptrdiff_t y,
                                                 ImageAlignment alignment, EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                                 EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);
typedef EFI_STATUS EFIAPI PostMessageBoxFunction(const char16_t* title, const char16_t* body, MessageBoxType type,
                                                 uint8_t* choice);
typedef EFI_STATUS EFIAPI SwitchToPostScreenFunction();
typedef EFI_STATUS EFIAPI SetPostCursorFunction(size_t column, size_t row);
typedef EFI_STATUS EFIAPI GetPostCursorFunction(size_t* column, size_t* row);
typedef EFI_STATUS EFIAPI InitPostProgressBarFunction(size_t x, size_t y, size_t width, size_t height, size_t steps);
typedef EFI_STATUS EFIAPI StepPostProgressBarFunction();
typedef uint32_t EFIAPI GetBootFlowStateFunction();
typedef EFI_STATUS EFIAPI ShowInfoBoxFunction(const char16_t* title, const char16_t* body, size_t seconds,
                                              EFI_EVENT* timer);
typedef EFI_STATUS EFIAPI SetPostAttributeFunction(uint8_t attribute);
typedef EFI_STATUS EFIAPI ShowPostMenuFunction(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken,
                                               PostMenuEntry* entries, uint16_t count, uint16_t* selected);
typedef EFI_STATUS EFIAPI ShowMessageBoxExFunction(const char16_t* title, const char16_t* body, const char16_t* legend,
                                                   MessageBoxScheme scheme, MessageBoxType type,
                                                   const uint16_t* buttonTokens, uint16_t buttonCount,
                                                   const PopupHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* choice,
                                                   PopupHotKey* pressedHotKey);
typedef EFI_STATUS EFIAPI ShowProgressBoxFunction(ProgressBoxAction action, const char16_t* title, const char16_t* text,
                                                  const char16_t* legend, size_t percent, void** box, PopupHotKey* key);
typedef EFI_STATUS EFIAPI GetPostAttributeFunction(uint8_t* attribute);
typedef EFI_STATUS EFIAPI ShowTextEntryPopupFunction(EFI_HII_HANDLE strings, uint16_t titleToken, TextEntryItem* items,
                                                     uint16_t count, TextEntryValidator* validator);
