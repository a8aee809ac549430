#include "engine/variables/first_values.h"

#include <algorithm>

#include "base/containers.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/store.h"

namespace orvo {

const FirstValues::Entry* FirstValues::Find(VariableIndex index) const {
  const SetupVariable* variable = GetVariableRecord(index);
  if (!variable) return nullptr;
  return FindIf(entries_,
                [&](const Entry& entry) { return entry.guid == variable->guid && entry.name == variable->name; });
}

// A variable that no form of this visit declares holds what the cache was given for it, not what it is; a visit to one
// formset through SendForm has few of them.
void FirstValues::Take(const VariableSet& cache) {
  for (const VariableIndex index : AllVariables()) {
    const SetupVariable& variable = *GetVariableRecord(index);
    if (!variable.hiiHandle || Find(index)) continue;
    entries_.push_back({variable.guid, variable.name, ToBytes(cache.Entry(index))});
  }
}

void FirstValues::Read(VariableIndex index, size_t offset, MutableByteSpan value) const {
  std::fill(value.begin(), value.end(), 0);
  const Entry* entry = Find(index);
  const Bytes bytes = entry && !entry->bytes.empty() ? entry->bytes : ReadVariableByIndex(index);
  if (offset < bytes.size()) CopyBytes(value, ByteSpan(bytes).subspan(offset));
}

}  // namespace orvo
