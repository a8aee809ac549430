// Byte access to the entries of a variable set.
#include "engine/variables/variable_set.h"

#include <algorithm>

#include "engine/setup_data/setup_data.h"
#include "engine/variables/store.h"

namespace orvo {

ByteSpan VariableSet::Entry(VariableIndex index) const {
  return ToPosition(index) < entries_.size() ? ByteSpan(entries_[ToPosition(index)]) : ByteSpan();
}

Bytes& VariableSet::MutableEntry(VariableIndex index) {
  if (ToPosition(index) >= entries_.size()) entries_.resize(ToPosition(index) + 1);
  return entries_[ToPosition(index)];
}

EFI_STATUS VariableSet::Read(VariableIndex index, size_t offset, MutableByteSpan value) {
  std::fill(value.begin(), value.end(), 0);
  if (!GetVariableRecord(index) || value.empty()) return EFI_INVALID_PARAMETER;

  if (Entry(index).empty()) {
    Bytes stored = ReadVariableByIndex(index);
    if (stored.empty()) return EFI_INVALID_PARAMETER;
    MutableEntry(index) = std::move(stored);
  }
  const ByteSpan entry = Entry(index);
  if (offset < entry.size()) CopyBytes(value, entry.subspan(offset));
  return EFI_SUCCESS;
}

EFI_STATUS VariableSet::Write(VariableIndex index, size_t offset, ByteSpan value) {
  if (!GetVariableRecord(index) || value.empty()) return EFI_INVALID_PARAMETER;

  Bytes& entry = MutableEntry(index);
  entry.resize(std::max(entry.size(), offset + value.size()));
  CopyBytes(MutableByteSpan(entry).subspan(offset), value);
  return EFI_SUCCESS;
}

}  // namespace orvo
