// What the change summary compares with: each setup variable as it was when a visit to setup first had it in this boot.
//
// Each visit parses the forms afresh, and a visit through SendForm has only the forms of one formset, so a variable's
// index may differ from visit to visit. The values are therefore kept by the variable's name and GUID.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "engine/variables/variable_set.h"

namespace orvo {

class FirstValues {
 public:
  bool operator==(const FirstValues&) const = default;
  // Keeps the cached bytes of every variable that a form of this visit declares, unless it has them already.
  void Take(const VariableSet& cache);
  bool IsEmpty() const { return entries_.empty(); }

  // Fills `value` from the variable's first bytes, zeros where they end. A variable that had no bytes of its own when
  // it was taken reads as its store does now.
  void Read(VariableIndex index, size_t offset, MutableByteSpan value) const;

 private:
  struct Entry {
    EFI_GUID guid;
    String name;
    Bytes bytes;
    bool operator==(const Entry&) const = default;
  };
  const Entry* Find(VariableIndex index) const;

  std::vector<Entry> entries_;
};

}  // namespace orvo
