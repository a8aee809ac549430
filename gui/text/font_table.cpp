// Loads the fonts from the firmware volumes.
#include "gui/text/font_table.h"

#include "base/firmware_files.h"
#include "base/state_reset.h"
#include "gui/files/file_stream.h"

namespace orvo {
namespace {

struct FontEntry {
  EFI_GUID key;
  std::unique_ptr<Typeface> typeface;
};

std::vector<FontEntry>& FontTable() {
  static auto* table = new std::vector<FontEntry>;
  return *table;
}

void AddFont(const EFI_GUID& key, Buffer file) {
  if (auto typeface = Typeface::Create(std::move(file))) FontTable().push_back({key, std::move(typeface)});
}

}  // namespace

// The third font holds the scripts that the first two lack, and it is the largest: it is read when a text first needs
// a character that the others do not have. With neither of the others, it is the only one, and read at once.
void LoadSetupFonts() {
  ReleaseSetupFonts();
  for (const EFI_GUID& key : {kFirstFontGuid, kSecondFontGuid}) AddFont(key, ReadFirmwareSection(key));
  std::vector<FontEntry>& table = FontTable();
  if (table.empty()) {
    AddFont(kThirdFontGuid, ReadFirmwareSection(kThirdFontGuid));
  } else {
    table.push_back({kThirdFontGuid, Typeface::CreateDeferred([] { return ReadFirmwareSection(kThirdFontGuid); })});
  }
  if (table.empty()) AddFont(kFirstFontGuid, ReadNamedFile(kEmbeddedFontName));
  for (size_t i = 0; i < table.size(); ++i)
    table[i].typeface->SetFallback(table[(i + 1) % table.size()].typeface.get());
}

void ReleaseSetupFonts() { FontTable().clear(); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, ReleaseSetupFonts, [] { return FontTable().empty(); }};

Typeface* FindTypeface(const FontKey& key) {
  const std::vector<FontEntry>& table = FontTable();
  for (const FontEntry& entry : table) {
    if (entry.key == key) return entry.typeface.get();
  }
  return table.empty() ? nullptr : table.front().typeface.get();
}

}  // namespace orvo
