// Commits, discards, refreshes and resets questions without touching the rest of their variables.
#include "engine/forms/page_commit.h"

#include <algorithm>

#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/date_time.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

// The bytes of one question.
struct Place {
  VariableIndex variable;
  size_t offset;
  size_t width;
};

bool StandsForClock(const SetupControl& control) {
  const bool isDateOrTime = control.type == SetupControlType::Date || control.type == SetupControlType::Time;
  return isDateOrTime && GetDateTimeStorage(control) != DateTimeStorage::Variable;
}

// The questions that hold a value of their own in a store.
bool HoldsStoredValue(const SetupControl& control) {
  switch (control.type) {
    case SetupControlType::OneOf:
    case SetupControlType::Checkbox:
    case SetupControlType::MarkedCheckbox:
    case SetupControlType::Numeric:
    case SetupControlType::Password:
    case SetupControlType::OrderedList:
    case SetupControlType::String:
    case SetupControlType::Date:
    case SetupControlType::Time: return true;
    default: return false;
  }
}

// The cached form of these is not their stored form, and the engine saves them as a whole.
bool HasCacheForm(VariableIndex variable) {
  using enum VariableIndex;
  return IsOneOf(variable, Language, BootOrder, LegacyDevOrder, DriverOrder);
}

// The live page and the live pages that its links lead to, each once.
std::vector<const SetupPage*> PagesFrom(uint16_t firstPage) {
  std::vector<const SetupPage*> live;
  std::vector<uint16_t> pages{firstPage};
  for (size_t next = 0; next < pages.size(); ++next) {
    const SetupPage* page = GetPageRecord(pages[next]);
    if (!page || !page->hiiHandle) continue;
    live.push_back(page);
    for (const SetupControl* control : page->controls) {
      const bool unvisited = std::find(pages.begin(), pages.end(), control->destinationPage) == pages.end();
      if (control->type == SetupControlType::Ref && unvisited) pages.push_back(control->destinationPage);
    }
  }
  return live;
}

// The stored questions of the page and of the pages that it leads to.
std::vector<Place> PlacesFrom(uint16_t firstPage) {
  std::vector<Place> places;
  for (const SetupPage* page : PagesFrom(firstPage)) {
    for (const SetupControl* control : page->controls) {
      const size_t width = GetStoredWidth(*control);
      if (width == 0 || control->privateOffset || StandsForClock(*control) || HasCacheForm(control->variable)) continue;
      places.push_back({control->variable, GetQuestionVarOffset(*control), width});
    }
  }
  return places;
}

// Calls move(variable, its stored bytes, the places in it) once for each variable that the pages use.
template <typename Mover>
EFI_STATUS ForEachVariableFrom(uint16_t pageNumber, Mover move) {
  const SetupPage* page = GetPageRecord(pageNumber);
  if (!page || !gVariables.cache) return EFI_NOT_READY;
  if (!page->hiiHandle) return EFI_NOT_FOUND;

  EFI_STATUS result = EFI_SUCCESS;
  std::vector<Place> places = PlacesFrom(pageNumber);
  for (auto first = places.begin(); first != places.end();) {
    const VariableIndex variable = first->variable;
    const auto end =
        std::partition(first, places.end(), [=](const Place& place) { return place.variable == variable; });
    Bytes stored;
    // A store that cannot be read leaves nothing to merge the questions into, and is left alone.
    if (const EFI_STATUS status = ReadVariableByIndex(variable, stored); EFI_ERROR(status) && status != EFI_NOT_FOUND) {
      result = status;
      first = end;
      continue;
    }
    size_t size = std::max<size_t>(stored.size(), GetVariableRecord(variable)->size);
    for (const Place& place : std::span(first, end)) size = std::max(size, place.offset + place.width);
    stored.resize(size);
    if (const EFI_STATUS status = move(variable, stored, std::span(first, end)); EFI_ERROR(status)) result = status;
    first = end;
  }
  return result;
}

std::optional<Bytes> ReadStored(const Place& place) {
  const SetupVariable variable = *GetVariableRecord(place.variable);
  Bytes data;
  if (variable.cacheOnly || IsDirectVariable(place.variable)) {
    data = ReadVariableByIndex(place.variable);
    if (variable.cacheOnly) data.resize(std::max<size_t>(data.size(), variable.size));
    const std::optional<ByteSpan> value = Slice(data, place.offset, place.width);
    return value ? std::optional(ToBytes(*value)) : std::nullopt;
  }
  if (!Fits(place.offset, place.width, variable.size)) return std::nullopt;
  if (EFI_ERROR(ReadVariableConfig(variable, data, place.offset, place.width))) return std::nullopt;
  return data;
}

}  // namespace

bool ChecksRefuseCommit(uint16_t pageNumber) {
  const std::vector<const SetupPage*> pages = PagesFrom(pageNumber);
  return std::any_of(pages.begin(), pages.end(), [](const SetupPage* page) { return CheckPageNoSubmit(*page); }) ||
         std::any_of(pages.begin(), pages.end(), [](const SetupPage* page) { return CheckPageInconsistency(*page); });
}

EFI_STATUS CommitPage(uint16_t pageNumber, std::vector<VariableIndex>* refused) {
  return ForEachVariableFrom(pageNumber, [=](VariableIndex variable, Bytes& stored, std::span<Place> places) {
    if (IsUnreadStore(variable)) {
      if (refused) refused->push_back(variable);
      return EFI_NOT_READY;
    }
    for (const Place& place : places) {
      gVariables.cache->Read(variable, place.offset, std::span(stored).subspan(place.offset, place.width));
    }
    // Writing reloads the cache entry, which would lose the edits made on other pages.
    Bytes cached = GetCachedVariable(variable);
    EFI_STATUS status = WriteVariableByIndex(variable, stored);
    if (!cached.empty()) ReplaceCachedVariable(variable, cached);
    // A store may refuse every write; that loses nothing while the page changes none of its values.
    const auto unchanged = [=](const Place& place) { return HoldsStoredValue(variable, place.offset, place.width); };
    if (EFI_ERROR(status) && std::all_of(places.begin(), places.end(), unchanged)) status = EFI_SUCCESS;
    if (EFI_ERROR(status) && refused) refused->push_back(variable);
    return status;
  });
}

EFI_STATUS DiscardPage(uint16_t pageNumber) {
  return ForEachVariableFrom(pageNumber, [](VariableIndex variable, Bytes& stored, std::span<Place> places) {
    for (const Place& place : places) {
      gVariables.cache->Write(variable, place.offset, std::span(stored).subspan(place.offset, place.width));
    }
    return EFI_SUCCESS;
  });
}

EFI_STATUS RefreshQuestionValue(const SetupControl& control) {
  if (!HoldsStoredValue(control)) return EFI_UNSUPPORTED;
  if (!gVariables.cache || !GetVariableRecord(control.variable)) return EFI_NOT_READY;

  Place place{control.variable, GetQuestionVarOffset(control), GetQuestionWidth(control.opcode)};
  if (control.type == SetupControlType::OrderedList) {
    const size_t entries = std::min(ScanQuestionOptions(control).size(), GetOrderedListCapacity(control.opcode));
    place.width = entries * GetOptionValueType(control).width;
  }
  if (place.width == 0 || StandsForClock(control) || HasCacheForm(place.variable)) return EFI_SUCCESS;
  const std::optional<Bytes> stored = ReadStored(place);
  if (!stored) return EFI_SUCCESS;

  if (*stored != ReadQuestionBytes(control, place.width)) {
    return gVariables.cache->Write(place.variable, place.offset, *stored);
  }
  if (control.interactive) InvokeQuestionCallback(control, control.questionId, EngineAction::Retrieve);
  return EFI_SUCCESS;
}

EFI_STATUS ApplyDefaultStore(const SetupControl& control, uint16_t defaultStoreId) {
  // The store whose computed values also become the standard defaults.
  constexpr uint16_t kRememberedStore = 1;

  const SetupPage* page = GetPageRecord(control.pageNumber);
  if (!page || !page->hiiHandle) return EFI_UNSUPPORTED;

  EFI_STATUS status = EFI_SUCCESS;
  for (const SetupControl* question : page->controls) {
    const size_t width = GetStoredWidth(*question);
    if (width == 0 || TakeDriverDefault(*question, defaultStoreId)) continue;
    for (DefaultStoreValue entry : question->storeDefaults) {
      entry.value.resize(width);
      if (entry.storeId == defaultStoreId) status = WriteQuestionBytes(*question, entry.value);
    }
    if (!question->defaultByExpression) continue;
    Bytes computed = EvaluateDefaultExpression(*question);
    computed.resize(width);
    status = WriteQuestionBytes(*question, computed);
    if (defaultStoreId == kRememberedStore) {
      gVariables.standardDefaults.Write(question->variable, GetQuestionVarOffset(*question), computed);
    }
  }
  return status;
}

}  // namespace orvo
