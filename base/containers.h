// Linear searches in the small lists that the driver keeps.
#pragma once

#include <algorithm>
#include <iterator>

namespace orvo {

template <typename Range, typename Value>
bool Contains(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// The first element that the predicate accepts, or null.
template <typename Range, typename Predicate>
auto* FindIf(Range& range, Predicate accepts) {
  const auto found = std::find_if(std::begin(range), std::end(range), accepts);
  return found == std::end(range) ? nullptr : &*found;
}

}  // namespace orvo
