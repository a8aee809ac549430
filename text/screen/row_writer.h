// Brings rows of the console up to date with as few calls as it can, since a console may be a slow serial line.
#pragma once

#include <optional>
#include <span>

#include "text/screen/screen_buffer.h"
#include "uefi/text_output.h"

namespace orvo {

// Lives for one flush: it remembers the attribute and the cursor position that it left behind.
class RowWriter {
 public:
  explicit RowWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) : console_(console) {}

  void Update(size_t row, std::span<const TextCell> wanted, std::span<const TextCell> shown);

 private:
  size_t NextGlyph(size_t column) const;
  bool HasChanged(size_t column) const;
  size_t UpdateRun(size_t start);
  void Write(size_t start, size_t end);

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console_;
  std::optional<TextAttribute> attribute_;
  std::optional<size_t> cursorColumn_;
  size_t row_ = 0;
  std::span<const TextCell> wanted_;
  std::span<const TextCell> shown_;
};

}  // namespace orvo
