// A table that a front end takes over for a while: for as long as the Takeover lives, the table holds what the front
// end gave; then whatever it held before is back. Takeovers end in the reverse order of their start.
#pragma once

#include <type_traits>
#include <utility>

namespace orvo {

template <auto& kTable>
class Takeover {
 public:
  using Table = std::remove_reference_t<decltype(kTable)>;

  explicit Takeover(const Table& table) : before_(std::exchange(kTable, table)) {}
  ~Takeover() { kTable = before_; }
  Takeover(const Takeover&) = delete;
  Takeover& operator=(const Takeover&) = delete;

 private:
  Table before_;
};

}  // namespace orvo
