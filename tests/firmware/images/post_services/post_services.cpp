// Uses the engine protocol as another driver would. It logs the boot-logo table when the hot-key wait begins and ends,
// and with the parameter "boxes" it shows one box of each kind.
#include "base/debug.h"
#include "base/event.h"
#include "base/format.h"
#include "generated/string_ids.h"
#include "tests/firmware/images/parameters.h"
#include "uefi/acpi_table.h"
#include "uefi/board/setup_engine.h"
#include "uefi/board/stages.h"

namespace orvo {
namespace {

constexpr EFI_GUID kAcpi20Table = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr size_t kXsdtAddressOffset = 24;

ByteSpan TableAt(uint64_t address) {
  const auto* header = reinterpret_cast<const AcpiTableHeader*>(address);
  return BytesAt(header, header->length);
}

void EFIAPI LogBootLogoTable(EFI_EVENT, void*) {
  const ByteSpan root = BytesAt(FindConfigurationTable(kAcpi20Table), kXsdtAddressOffset + sizeof(uint64_t));
  const ByteSpan entries = TableAt(*LoadAt<uint64_t>(root, kXsdtAddressOffset)).subspan(sizeof(AcpiTableHeader));
  String hex;
  for (const uint64_t address : LoadArray<uint64_t>(entries)) {
    if (!AsAscii(TableAt(address)).starts_with("BGRT")) continue;
    for (const uint8_t byte : TableAt(address)) hex += Format(u"%02x", byte);
  }
  DebugPrint("post: BGRT [%s]\n", hex);
}

uint16_t Token(Str id) { return static_cast<uint16_t>(id); }

void EFIAPI ShowBoxes(EFI_EVENT, void*) {
  SetupEngineProtocol& engine = *Locate<SetupEngineProtocol>();
  const auto engineStrings = reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0});

  uint16_t selected = 0;
  PostMenuEntry entries[] = {{Token(Str::BbsHardDisk)}, {}, {Token(Str::EnterSetup)}};
  DebugPrint("post: menu\n");
  EFI_STATUS status = engine.ShowPostMenu(nullptr, Token(Str::SelectBootDevice), Token(Str::BootMenuHelp), entries,
                                          std::size(entries), &selected);
  DebugPrint("post: %r, entry %d\n", status, selected);

  char16_t pin[9] = u"";
  TextEntryItem item{Token(Str::EnterPassword), 8, CharacterClass::Digits, true, pin};
  status = engine.ShowTextEntryPopup(engineStrings, Token(Str::BannerLine), &item, 1, nullptr);
  DebugPrint("post: %r, text %s\n", status, pin);

  uint8_t choice = kNoButton;
  status = engine.PostMessageBox(u"Test", u"Continue?", MessageBoxType::YesNo, &choice);
  DebugPrint("post: %r, button %d\n", status, choice);

  void* box = nullptr;
  PopupHotKey key;
  engine.ShowProgressBox(ProgressBoxAction::Open, u"Progress", u"Working until a key is pressed", u"Legend", 0, &box,
                         &key);
  while (key == PopupHotKey{})
    engine.ShowProgressBox(ProgressBoxAction::Update, nullptr, nullptr, nullptr, 45, &box, &key);
  engine.ShowProgressBox(ProgressBoxAction::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
  DebugPrint("post: key %c\n", key.character);
}

}  // namespace

EFI_STATUS ImageMain() {
  if (AsAscii(ReadTestParameters()) == "boxes") {
    Event::OnProtocol(stage::kBeforeBootFlowRow, TPL_CALLBACK, ShowBoxes).Release();
  }
  Event::OnProtocol(stage::kBeforeTimeout, TPL_CALLBACK, LogBootLogoTable).Release();
  Event::OnProtocol(stage::kAfterTimeout, TPL_CALLBACK, LogBootLogoTable).Release();
  return EFI_SUCCESS;
}

}  // namespace orvo
