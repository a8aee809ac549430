// What the password prompts ask of the text presentation. The driver's entry installs the implementation.
#pragma once

#include <functional>

#include "engine/passwords/secret_text.h"
#include "generated/string_ids.h"
#include "uefi/status.h"

namespace orvo {

// The first cell of a line in the box.
struct PromptCell {
  size_t column = 0;
  size_t row = 0;
};

class PasswordScreen {
 public:
  enum class Wait : bool { No, ForEnter };

  // Run a prompt, and then bring back the text screen, or whichever POST screen was showing.
  virtual void OverTextScreen(const std::function<void()>& prompt) = 0;
  virtual void OverPostScreen(const std::function<void()>& prompt) = 0;

  virtual size_t WidthOf(Str text) = 0;
  virtual void Clear() = 0;

  // A box with room for lines of `width` cells. Returns the entry line, which has one free line above and one below.
  virtual PromptCell DrawPasswordBox(uint16_t titleToken, size_t width) = 0;
  // EFI_ABORTED for Escape.
  virtual EFI_STATUS ReadPasswordText(SecretText& text, PromptCell at) = 0;
  // After a wait, the line is blank again.
  virtual void ShowPasswordError(size_t width, Str text, PromptCell at, Wait wait) = 0;

 protected:
  ~PasswordScreen() = default;
};

inline PasswordScreen* gPasswordScreen = nullptr;

// Acts on a hot key that is waiting and drops all other keys, so that none of them becomes part of a password.
void DrainKeysBeforePrompt();

}  // namespace orvo
