// A value for each setup variable: the edit cache, a set of defaults, or a snapshot.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "engine/variables/variable_index.h"
#include "uefi/status.h"

namespace orvo {

// An entry is empty when its variable does not exist, and may be shorter or longer than declared. The set follows the
// variable list by itself when that grows.
class VariableSet {
 public:
  bool operator==(const VariableSet&) const = default;
  // The entry as it is, without a look at its store.
  ByteSpan Entry(VariableIndex index) const;
  // The reference is good until another entry is asked for; the bytes stay where they are until they are resized.
  Bytes& MutableEntry(VariableIndex index);

  // Fills `value`, with zeros where the entry ends early. An empty entry is first loaded from its store; when that has
  // nothing either, the result is EFI_INVALID_PARAMETER and zeros.
  EFI_STATUS Read(VariableIndex index, size_t offset, MutableByteSpan value);
  // Grows the entry with zeros as needed.
  EFI_STATUS Write(VariableIndex index, size_t offset, ByteSpan value);

 private:
  std::vector<Bytes> entries_;
};

}  // namespace orvo
