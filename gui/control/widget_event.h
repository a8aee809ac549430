// What a control reports through its callback.
#pragma once

#include <algorithm>
#include <functional>
#include <span>

#include "base/strings.h"
#include "engine/input/setup_action.h"

namespace orvo {

// What a control is bound to. The pages derive their items from it; the toolkit only hands it back.
struct BoundItem {};

// Pages and password boxes also report keys, under the key's own code (ToWidgetAction).
enum class WidgetAction : uint32_t {
  Focus = 3,  // the focus entered a row (no value) or left it (value 3)
  Activate = 9,
  Backspace = 12,
  Cancel = 13,
  Tick = 23,  // no value, or a LiveRefresh
  FocusGained = 26,
  FocusLost = 27,
  HoverBegan = 28,
  HoverEnded = 29,
  ItemFocused = 30,  // the value is a BoundItem*
  EditBegan = 31,
  LabelClicked = 32,
};

constexpr WidgetAction ToWidgetAction(SetupAction key) { return static_cast<WidgetAction>(key); }

// A picker switches the page's refresh off while its editor is open.
enum class LiveRefresh : uint32_t { Off = 3001, On = 3002 };

// The bytes that come with an action, if any. They belong to the sender and last for the call; a receiver answers by
// writing into them.
class EventValue {
 public:
  EventValue() = default;
  explicit EventValue(std::span<uint8_t> bytes) : bytes_(bytes) {}

  template <typename T>
  static EventValue Of(T& value) {
    return OfArray(std::span<T>(&value, 1));
  }
  template <typename T>
  static EventValue OfArray(std::span<T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    return EventValue({reinterpret_cast<uint8_t*>(values.data()), values.size_bytes()});
  }
  // With its terminator.
  static EventValue OfText(String& text) { return OfArray(std::span(text.data(), text.size() + 1)); }

  explicit operator bool() const { return !bytes_.empty(); }
  std::span<uint8_t> GetBytes() const { return bytes_; }

  // Cut or filled with zeros to the size of a T.
  template <typename T>
  T As() const {
    T value{};
    // NOLINTNEXTLINE(bugprone-sizeof-expression): some values are pointers.
    std::copy_n(bytes_.data(), std::min(sizeof(T), bytes_.size()), reinterpret_cast<uint8_t*>(&value));
    return value;
  }
  template <typename T>
  void Set(const T& value) const {
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    std::copy_n(reinterpret_cast<const uint8_t*>(&value), std::min(sizeof(T), bytes_.size()), bytes_.data());
  }
  String AsText() const;

 private:
  std::span<uint8_t> bytes_;
};

// `item` is null for a control that is bound to none.
using WidgetCallback = std::function<void(BoundItem* item, WidgetAction action, EventValue value)>;

}  // namespace orvo
