// The edit cache: the copy of every setup variable that the questions show and change until the user saves.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "engine/variables/first_values.h"
#include "engine/variables/store.h"
#include "engine/variables/variable_set.h"
#include "uefi/types.h"

namespace orvo {

struct VariableSets {
  std::optional<VariableSet> cache;  // Absent between visits to setup.
  VariableSet manufacturingDefaults;
  VariableSet standardDefaults;
  FirstValues changeSummary;  // For the whole boot.
  Bytes storedLanguage;       // What a discard returns to: the language is written through, so its store cannot tell.
  // Entries that hold defaults because their store had the variable but could not hand it over.
  std::vector<VariableIndex> unreadStores;
  // What each store held when it was last read, or written to without a refusal. What the cache holds beyond that is
  // the user's change; a driver's later answer is no proof that a refused write was kept.
  VariableSet stored;
  bool operator==(const VariableSets&) const = default;
};

extern VariableSets gVariables;

// (Re)builds the cache from the stores. Variables that do not exist take their value from `defaults`.
EFI_STATUS BuildVariableCache(const VariableSet* defaults = nullptr);
void FreeVariableCache();
// Makes the next build read every store again.
void FreeVariableSnapshot();
// Reads every store into the snapshot, which the next build then takes as it is, also over an existing cache: reading
// a store changes none. Whoever may write a store before that build drops the snapshot (FreeVariableSnapshot).
void ReadFreshVariableSnapshot();
// What the snapshot holds of a variable; empty when it holds nothing.
ByteSpan SnapshotValue(VariableIndex index);

// Reloads one entry from its store, building the cache first when there is none.
void RefreshCachedVariable(VariableIndex index);

// Whether the entry stands in for a store that could not be read. Written back, it would put defaults over what the
// store holds, so the writers refuse it until the entry has been loaded from the store.
bool IsUnreadStore(VariableIndex index);
// Records how loading the entry from its store went, and what it gave.
void NoteStoreRead(VariableIndex index, EFI_STATUS status, ByteSpan stored = {});

// Whether the cache holds, in the `width` bytes at `offset` or in the whole entry, what the store was last seen to
// hold, or what the visit began with when the store has handed nothing over.
bool HoldsStoredValue(VariableIndex index, size_t offset, size_t width);
bool HoldsStoredValue(VariableIndex index);

// A question's value. The language reads as its position in the language list. Without a cache, or with `fromDefaults`,
// the value comes from the standard defaults.
EFI_STATUS GetVariableValue(VariableIndex index, size_t offset, MutableByteSpan value, bool fromDefaults = false);

// Changes a question's value. The language takes a position in the language list and is written through at once; the
// order variables take the new number of the slot at `offset`, and rearrange the other slots.
EFI_STATUS SetVariableValue(VariableIndex index, size_t offset, ByteSpan value);
// The same without the write-through, the hook and the changed mark.
EFI_STATUS StoreVariableValue(VariableIndex index, size_t offset, ByteSpan value);

// Both for a little-endian number of up to eight bytes, by default the 16 bits of a count.
std::optional<uint64_t> GetVariableNumber(VariableIndex index, size_t offset = 0, size_t width = sizeof(uint16_t));
EFI_STATUS SetVariableNumber(VariableIndex index, uint64_t value, size_t offset = 0, size_t width = sizeof(uint16_t));

// A copy of the whole entry; empty without a cache.
Bytes GetCachedVariable(VariableIndex index);
// The same, but from the store when the cache has nothing.
Bytes GetVariableCopy(VariableIndex index);
// Replaces the whole entry as it stands: no conversion, hook or changed mark. Does nothing without a cache.
void ReplaceCachedVariable(VariableIndex index, const Bytes& value);

// The cached bytes themselves, so that a change reaches NVRAM with the next save. Empty when there are none. Good until
// the entry is next written or reloaded.
MutableByteSpan FindCachedVariable(StringView name, const EFI_GUID& guid);

// The same for a packed record that knows its `kName` and `kGuid`. A variable that is too short counts as missing.
template <typename Record>
Record* FindCachedVariable() {
  static_assert(alignof(Record) == 1);
  const MutableByteSpan bytes = FindCachedVariable(Record::kName, Record::kGuid);
  return bytes.size() >= sizeof(Record) ? reinterpret_cast<Record*>(bytes.data()) : nullptr;
}

// The first 16 bits of the variable with this varstore id tell the board whether a save is followed by a reset.
void SetResetMarker(bool resetFollows);

// Forgets the variable sets and the NVRAM snapshot, as at power-on.
void ResetVariableCacheState();

}  // namespace orvo
