// The console's text mode and cursor.
#pragma once

#include <optional>

#include "text/screen/colors.h"
#include "uefi/board/console_control.h"

namespace orvo {

struct TextModeSize {
  size_t columns;
  size_t rows;

  bool operator==(const TextModeSize&) const = default;
};

// What every console can show.
inline constexpr TextModeSize kFallbackTextMode{80, 24};

// The size of the console's current mode; absent without a console, or when it cannot tell.
std::optional<TextModeSize> QueryTextMode();

// Sets the mode that has the screen's geometry. Without one, the geometry falls back to 80 x 24 in mode 0.
void SelectTextMode();

// Does nothing on a board without console control.
void SetConsoleMode(ConsoleMode mode);

// Shows the console's cursor while text is typed, and leaves its visibility as it found it.
class TypingCursor {
 public:
  TypingCursor();
  ~TypingCursor();
  TypingCursor(const TypingCursor&) = delete;
  TypingCursor& operator=(const TypingCursor&) = delete;

  // A flush hides the cursor, so call this after it.
  void ShowAt(size_t column, size_t row, TextAttribute attribute);

 private:
  bool wasVisible_;
};

}  // namespace orvo
