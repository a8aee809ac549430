// Word wrapping for the character screen.
#include "text/screen/wrapping.h"

#include <algorithm>

#include "text/screen/color_escapes.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

// Takes the next output line off the front of `rest`.
StringView TakeLine(StringView& rest, size_t width) {
  const size_t fitting = std::min(std::max<size_t>(FitStringToWidth(rest, width), 1), rest.size());
  const size_t blank = fitting < rest.size() ? rest.rfind(u' ', fitting - 1) : StringView::npos;
  const bool atBlank = blank != StringView::npos && blank != 0;
  const StringView line = rest.substr(0, atBlank ? blank : fitting);
  rest.remove_prefix(atBlank ? blank + 1 : fitting);
  return line;
}

StringView LastColorEscape(StringView line) {
  const size_t start = line.rfind(kEscapeCharacter);
  return start == StringView::npos ? StringView() : line.substr(start, ColorEscapeLength(line.substr(start)));
}

}  // namespace

std::vector<StringView> SplitTextLines(StringView text) {
  std::vector<StringView> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    if (!text.empty()) text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
  }
  return lines;
}

std::vector<String> WrapText(StringView text, size_t width) {
  std::vector<String> lines;
  StringView carried;
  for (StringView rest : SplitTextLines(text)) {
    do {
      const StringView line = TakeLine(rest, width);
      lines.push_back(String(ColorEscapeLength(line) == 0 ? carried : StringView()).append(line));
      if (const StringView last = LastColorEscape(line); !last.empty()) carried = last;
    } while (!rest.empty());
  }
  return lines;
}

}  // namespace orvo
