// MyFav, CheckFavDelAll and the default favourites.
#include "pages/favourites/favourites_list.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/exit/exit_prompts.h"
#include "pages/forms/generated_rows.h"
#include "pages/forms/main_forms.h"

namespace orvo {
namespace {

constexpr char16_t kListName[] = u"MyFav";
constexpr char16_t kAllDeletedName[] = u"CheckFavDelAll";
constexpr EFI_GUID kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// A control of the main formset, by its place in its form.
struct Favourite {
  uint16_t ordinal;
  uint16_t subNumber;
  uint16_t formId;

  bool operator==(const Favourite&) const = default;
};
static_assert(sizeof(Favourite) == 6);

struct DefaultFavourite {
  uint16_t promptToken;
  uint16_t formId;

  bool operator==(const DefaultFavourite&) const = default;
};

// The tokens are those of the board's formset.
constexpr DefaultFavourite kDefaultFavourites[] = {
    {1975, 10009},  // Memory profile
    {2021, 10009},  // Memory frequency
    {1839, 10009},  // Core voltage
    {1843, 10009},  // The sign of its offset
    {1842, 10009},  // Its offset
    {1846, 10009},  // Core ratio
    {1849, 10009},  // Load-line calibration
    {1938, 10009},  // Memory voltage
    {195, 10037},   // SATA mode
    {505, 10010},   // Processor configuration
    {2886, 10010},  // Onboard devices
    {38, 10015},    // Fast boot
    {2338, 10015},  // Compatibility support module
    {36, 10089},    // Boot logo
    {1773, 10089},  // Setup mode
    {1218, 10015},  // Secure boot
};

struct Favourites {
  std::vector<Favourite> entries;
  bool loaded = false;
  bool stored = false;
  bool operator==(const Favourites&) const = default;
};
Favourites gFavourites;

Favourite EntryOf(const SetupControl& control) {
  return {control.ordinal, control.subNumber, GetPageRecord(control.pageNumber)->formId};
}

SetupControl* FindControl(const Favourite& entry) {
  const SetupPage* page = FindMainForm(static_cast<FormId>(entry.formId));
  if (!page) return nullptr;
  SetupControl* const* control =
      FindIf(page->controls, [&](const SetupControl* each) { return EntryOf(*each) == entry; });
  return control && !IsTemplate(**control) ? *control : nullptr;
}

bool Append(const SetupControl& control) {
  if (Contains(gFavourites.entries, EntryOf(control))) return false;
  gFavourites.entries.push_back(EntryOf(control));
  return true;
}

void BuildDefaultFavourites() {
  ForEachLiveControl([](const SetupControl& control) {
    const SetupPage& page = *GetPageRecord(control.pageNumber);
    if (!Contains(kDefaultFavourites, DefaultFavourite{control.promptToken, page.formId})) return;
    if (FormSetOf(page).guid == kMainFormSetGuid && !IsTemplate(control)) Append(control);
  });
}

// Lost, it would bring back the defaults that the user deleted, or keep away those that were recovered.
void SetAllDeleted(bool deleted) { SaveOrReport(kAllDeletedName, kFavouritesGuid, kStoredPrivately, AsBytes(deleted)); }

}  // namespace

void LoadFavouritesList() {
  if (!gFavourites.loaded) {
    const std::optional<Bytes> stored = ReadVariable(kListName, kFavouritesGuid);
    gFavourites = {LoadArray<Favourite>(stored.value_or(Bytes())), true, stored.has_value()};
  }
  const bool allDeleted = ReadVariableAs<uint8_t>(kAllDeletedName, kFavouritesGuid).value_or(0) != 0;
  if (!gFavourites.stored && !allDeleted) BuildDefaultFavourites();
}

void SaveFavouritesList() {
  if (gFavourites.loaded) SaveOrReport(kListName, kFavouritesGuid, kStored, ElementBytes(gFavourites.entries));
}

std::vector<SetupControl*> FavouriteControls() {
  std::vector<SetupControl*> controls;
  for (const Favourite& entry : gFavourites.entries) {
    SetupControl* control = FindControl(entry);
    if (control && !Contains(controls, control)) controls.push_back(control);
  }
  return controls;
}

bool AddFavourite(const SetupControl& control) {
  if (!Append(control)) return false;
  SetAllDeleted(false);
  return true;
}

bool RemoveFavourite(const SetupControl& control) { return std::erase(gFavourites.entries, EntryOf(control)) != 0; }

void ClearFavourites() {
  gFavourites.entries.clear();
  SetAllDeleted(true);
}

void RestoreDefaultFavourites() {
  gFavourites.entries.clear();
  BuildDefaultFavourites();
  SetAllDeleted(false);
}

void ResetFavouritesListState() { gFavourites = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetFavouritesListState,
                             [] { return AreDefault(gFavourites); }};

}  // namespace orvo
