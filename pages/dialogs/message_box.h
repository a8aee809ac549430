// The message box: a title, a text and one or two buttons.
#pragma once

#include "base/strings.h"
#include "generated/string_ids.h"
#include "uefi/board/post_services.h"

namespace orvo {

// What a question is about, and so what its Ok and Cancel carry out.
enum class MessageResult : uint8_t {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveValues = 3,
  LoadPreviousValues = 4,
  LoadDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  SaveBootOrder = 15,
  LeaveToFrontPage = 16,
  ClearPassword = 18,
  RetryPassword = 19,
  Notice = 20,
  NoValidFile = 21,
  Modal = 22,
  LeaveBbsMenu = 24,
};

// Shows the box with Ok and Cancel and returns at once; the buttons act on `result` later.
void AskQuestion(Str title, Str text, MessageResult result);

// These wait for the answer: kFirstButton for Ok or Yes, else kSecondButton. With a timeout, a box that the user has
// not answered by then closes with kSecondButton.
uint8_t ShowMessageBox(String title, String text, MessageBoxType type = MessageBoxType::Ok, uint8_t timeoutSeconds = 0);
uint8_t ShowMessageBox(Str title, String text, MessageBoxType type = MessageBoxType::Ok);
uint8_t ShowMessageBox(Str title, Str text, MessageBoxType type = MessageBoxType::Ok);

// For the engine protocol.
PostMessageBoxFunction GraphicalMessageBox;

// Forgets the last message and its answer, as at power-on.
void ResetMessageBoxState();

}  // namespace orvo
