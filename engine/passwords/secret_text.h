// A password while it is typed or checked. It never moves in memory, and is wiped when it goes.
#pragma once

#include <vector>

#include "base/bytes.h"

namespace orvo {

class SecretText {
 public:
  explicit SecretText(size_t maximumLength) : units_(maximumLength + 1) {}
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { Clear(); }

  size_t MaximumLength() const { return units_.size() - 1; }
  StringView View() const { return FieldText(units_.data(), MaximumLength()); }
  // The text with zeros behind it, as a stored field has it. One more zero follows the span.
  std::span<char16_t> Field() { return {units_.data(), MaximumLength()}; }

  // Ignores what does not fit, and anything but printable ASCII.
  void Append(char16_t character) {
    if (character >= u' ' && character <= u'~' && View().size() < MaximumLength()) units_[View().size()] = character;
  }
  void RemoveLast() {
    if (!View().empty()) units_[View().size() - 1] = 0;
  }
  void Clear() { SecureWipe({reinterpret_cast<uint8_t*>(units_.data()), units_.size() * sizeof(char16_t)}); }

 private:
  std::vector<char16_t> units_;
};

}  // namespace orvo
