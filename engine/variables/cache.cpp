// Builds the edit cache, and converts the values of the language and order questions on their way in and out.
#include "engine/variables/cache.h"

#include <algorithm>
#include <utility>

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/boot/order_editing.h"
#include "engine/engine.h"
#include "engine/front_end.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/languages.h"

namespace orvo {

VariableSets gVariables;

namespace {

constexpr uint32_t kResetMarkerVarStoreId = 0xF017;

// The values as read from their stores, by index. Routing every varstore is slow, so a build may reuse them.
struct StoredValue {
  Bytes bytes;
  EFI_STATUS status = EFI_NOT_FOUND;
  bool operator==(const StoredValue&) const = default;
};
struct Snapshot {
  std::vector<StoredValue> values;
  // Read for the default sets, with nothing written since: the next build takes it, even over a cache.
  bool fresh = false;
  bool operator==(const Snapshot&) const = default;
} gSnapshot;

StoredValue ReadStoredValue(VariableIndex index) {
  StoredValue stored;
  stored.status = ReadVariableByIndex(index, stored.bytes);
  return stored;
}

void ReadSnapshot() {
  const std::vector<VariableIndex> indexes = AllVariables();
  std::vector<StoredValue> values;
  values.reserve(indexes.size());
  for (VariableIndex index : indexes) values.push_back(ReadStoredValue(index));
  gSnapshot.values = std::move(values);
}

void TakeSnapshotIfStale() {
  const size_t count = AllVariables().size();
  if (std::exchange(gSnapshot.fresh, false) && gSnapshot.values.size() == count) {
    // Those without a store were read from the cache that the build has just dropped.
    for (size_t position = 0; position < count; ++position) {
      const VariableIndex index = VariableAt(position);
      if (GetVariableRecord(index)->cacheOnly) gSnapshot.values[position] = ReadStoredValue(index);
    }
    return;
  }
  if (gSnapshot.values.size() == count && gEngine.state >= EngineState::GraphicalSetup) {
    // The forms parser changes this one behind the snapshot's back.
    constexpr size_t kCount = ToPosition(VariableIndex::DynamicPageCount);
    if (kCount < count) gSnapshot.values[kCount] = ReadStoredValue(VariableIndex::DynamicPageCount);
    return;
  }
  ReadSnapshot();
}

void ToCacheForm(VariableIndex index, Bytes& value) {
  if (index == VariableIndex::BootOrder) BootOrderToCacheForm(value);
  if (index == VariableIndex::DriverOrder) DriverOrderToCacheForm(value);
  if (index == VariableIndex::LegacyDevOrder) LegacyOrderToCacheForm(value);
}

AsciiView CachedLanguageCode() {
  AsciiView code = gVariables.cache ? AsAscii(gVariables.cache->Entry(VariableIndex::Language)) : AsciiView();
  return TakeUntil(code, '\0');
}

void ToLanguagePosition(MutableByteSpan value) {
  const auto& languages = LanguageList();
  for (size_t position = 0; position < languages.size(); ++position) {
    if (languages[position].code == CachedLanguageCode()) return StoreUnsigned(value, position);
  }
}

std::optional<Bytes> LanguageCodeAt(size_t position) {
  if (position >= LanguageList().size()) return std::nullopt;
  return ByteWriter().TerminatedAscii(LanguageList()[position].code).Finish();
}

// The whole new value of a variable whose questions do not simply overwrite their bytes.
std::optional<Bytes> ConvertValue(VariableIndex index, size_t offset, uint16_t value) {
  const ByteSpan cached = gVariables.cache->Entry(index);
  if (index == VariableIndex::BootOrder) return ApplyBootOrderSlotChange(cached, offset, value);
  if (index == VariableIndex::DriverOrder) return ApplyDriverOrderSlotChange(cached, offset, value);
  if (index == VariableIndex::LegacyDevOrder) return ApplyLegacyOrderSlotChange(cached, offset, value);
  if (index == VariableIndex::Language) return LanguageCodeAt(value);
  return std::nullopt;
}

EFI_STATUS WriteLanguageThrough() {
  const EFI_STATUS status = WriteVariableByIndex(VariableIndex::Language, GetCachedVariable(VariableIndex::Language));
  SetCurrentLanguageCode(CachedLanguageCode());
  gFrontEnd.textBrowser.onLanguageChanged();
  return status;
}

// Counts and selectors that the engine keeps for the forms. Changing them is no change of a setting.
bool IsBookkeeping(VariableIndex index) {
  using enum VariableIndex;
  return IsOneOf(index, CallbackItems, DriverOptionCount) || IsBetween(index, DeleteBootOption, LegacyDeviceCount) ||
         IsBetween(index, SpecialAction, DriverHealthControllerCount) ||
         IsBetween(index, AddDriverOption, LastBookkeeping);
}

}  // namespace

EFI_STATUS BuildVariableCache(const VariableSet* defaults) {
  if (CurrentSetupData().variables.empty()) return EFI_NOT_FOUND;
  if (gVariables.cache && !gSnapshot.fresh) FreeVariableSnapshot();
  FreeVariableCache();
  TakeSnapshotIfStale();

  VariableSet cache;
  for (size_t position = 0; position < gSnapshot.values.size(); ++position) {
    const VariableIndex index = VariableAt(position);
    const StoredValue& stored = gSnapshot.values[position];
    Bytes& entry = cache.MutableEntry(index);
    entry = stored.bytes.empty() && defaults ? ToBytes(defaults->Entry(index)) : stored.bytes;
    ToCacheForm(index, entry);
    NoteStoreRead(index, stored.status, stored.bytes);
  }
  gVariables.cache = std::move(cache);
  return EFI_SUCCESS;
}

void FreeVariableCache() {
  gVariables.cache.reset();
  gVariables.unreadStores.clear();
  gVariables.stored = {};
}

void FreeVariableSnapshot() { gSnapshot = {}; }

void ReadFreshVariableSnapshot() {
  ReadSnapshot();
  gSnapshot.fresh = true;
}

ByteSpan SnapshotValue(VariableIndex index) {
  const size_t position = ToPosition(index);
  return position < gSnapshot.values.size() ? ByteSpan(gSnapshot.values[position].bytes) : ByteSpan();
}

void RefreshCachedVariable(VariableIndex index) {
  if (!gVariables.cache && EFI_ERROR(BuildVariableCache())) return;
  Bytes stored;
  if (EFI_ERROR(ReadVariableByIndex(index, stored))) return;
  NoteStoreRead(index, EFI_SUCCESS, stored);
  ToCacheForm(index, stored);
  ReplaceCachedVariable(index, stored);
}

bool IsUnreadStore(VariableIndex index) { return Contains(gVariables.unreadStores, index); }

void NoteStoreRead(VariableIndex index, EFI_STATUS status, ByteSpan stored) {
  std::erase(gVariables.unreadStores, index);
  if (EFI_ERROR(status) && status != EFI_NOT_FOUND) gVariables.unreadStores.push_back(index);
  gVariables.stored.MutableEntry(index) = ToBytes(stored);
}

namespace {

// Zeros where the bytes end, as an entry grows.
Bytes BytesAt(ByteSpan bytes, size_t offset, size_t width) {
  Bytes value(width);
  for (size_t at = 0; at < width && offset + at < bytes.size(); ++at) value[at] = bytes[offset + at];
  return value;
}

// Of a store that handed nothing over, what the boot's first visit began with stands in for what it holds.
Bytes StoredValueAt(VariableIndex index, size_t offset, size_t width) {
  const ByteSpan stored = gVariables.stored.Entry(index);
  if (!stored.empty() || gVariables.changeSummary.IsEmpty()) return BytesAt(stored, offset, width);
  Bytes value(width);
  gVariables.changeSummary.Read(index, offset, value);
  return value;
}

}  // namespace

bool HoldsStoredValue(VariableIndex index, size_t offset, size_t width) {
  return BytesAt(GetCachedVariable(index), offset, width) == StoredValueAt(index, offset, width);
}

bool HoldsStoredValue(VariableIndex index) {
  const size_t size = std::max(GetCachedVariable(index).size(), gVariables.stored.Entry(index).size());
  return HoldsStoredValue(index, 0, size);
}

EFI_STATUS GetVariableValue(VariableIndex index, size_t offset, MutableByteSpan value, bool fromDefaults) {
  VariableSet& set = fromDefaults || !gVariables.cache ? gVariables.standardDefaults : *gVariables.cache;
  const EFI_STATUS status = set.Read(index, offset, value);
  if (index == VariableIndex::Language) ToLanguagePosition(value);
  return status;
}

EFI_STATUS StoreVariableValue(VariableIndex index, size_t offset, ByteSpan value) {
  if (!gVariables.cache || value.empty()) return EFI_INVALID_PARAMETER;

  if (auto converted = ConvertValue(index, offset, static_cast<uint16_t>(LoadUnsigned(value)))) {
    ReplaceCachedVariable(index, *converted);
    return EFI_SUCCESS;
  }
  if (index == VariableIndex::Language) return EFI_INVALID_PARAMETER;
  return gVariables.cache->Write(index, offset, value);
}

EFI_STATUS SetVariableValue(VariableIndex index, size_t offset, ByteSpan value) {
  EFI_STATUS status = StoreVariableValue(index, offset, value);
  if (EFI_ERROR(status)) return status;

  if (index == VariableIndex::Language) status = WriteLanguageThrough();
  if (!IsBookkeeping(index)) {
    CallHook(kHookVariableChanged);
    gEngine.setupChanged = true;
  }
  return status;
}

std::optional<uint64_t> GetVariableNumber(VariableIndex index, size_t offset, size_t width) {
  uint64_t value = 0;
  const MutableByteSpan bytes = AsMutableBytes(value).first(std::min(width, sizeof(value)));
  if (EFI_ERROR(GetVariableValue(index, offset, bytes))) return std::nullopt;
  return value;
}

EFI_STATUS SetVariableNumber(VariableIndex index, uint64_t value, size_t offset, size_t width) {
  return SetVariableValue(index, offset, AsBytes(value).first(std::min(width, sizeof(value))));
}

Bytes GetCachedVariable(VariableIndex index) {
  return gVariables.cache ? ToBytes(gVariables.cache->Entry(index)) : Bytes();
}

Bytes GetVariableCopy(VariableIndex index) {
  Bytes cached = GetCachedVariable(index);
  return cached.empty() ? ReadVariableByIndex(index) : cached;
}

void ReplaceCachedVariable(VariableIndex index, const Bytes& value) {
  if (!gVariables.cache || !GetVariableRecord(index)) return;
  // Assigned, not moved: board code may hold a pointer to the bytes, which stay in place while they fit.
  gVariables.cache->MutableEntry(index).assign(value.begin(), value.end());
}

MutableByteSpan FindCachedVariable(StringView name, const EFI_GUID& guid) {
  const auto index = FindVariable(name, guid);
  return index && gVariables.cache ? MutableByteSpan(gVariables.cache->MutableEntry(*index)) : MutableByteSpan();
}

void SetResetMarker(bool resetFollows) {
  if (const auto index = FindVariableByVarstoreId(kResetMarkerVarStoreId)) SetVariableNumber(*index, resetFollows);
}

void ResetVariableCacheState() {
  gVariables = {};
  gSnapshot = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetVariableCacheState,
                             [] { return AreDefault(gVariables, gSnapshot); }};

}  // namespace orvo
