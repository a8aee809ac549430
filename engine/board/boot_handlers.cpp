#include "engine/board/boot_handlers.h"

#include "base/file_probe.h"
#include "base/format.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_bios.h"
#include "engine/engine.h"
#include "uefi/block_io.h"
#include "uefi/board/board_services.h"
#include "uefi/file_system.h"

namespace orvo {
namespace {

constexpr EFI_GUID kBootRecordGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr uint32_t kBbsPopupMark = 0x55AA55AA;

void StartFromFixedDisk(EFI_HANDLE volume, const String& file) {
  const auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(volume);
  std::optional<DevicePath> path = DevicePath::OfHandle(volume);
  if (!blocks || blocks->Media->RemovableMedia || !path || !VolumeHasFile(volume, file.c_str())) return;

  EFI_HANDLE image = nullptr;
  if (EFI_ERROR(gBS->LoadImage(true, gImageHandle, path->AppendFile(file).Get(), nullptr, 0, &image))) return;
  AnnounceStage(stage::kBeforeStartImage);
  GiveConsoleBack();
  gBS->StartImage(image, nullptr, nullptr);
}

}  // namespace

void NotifyBoardBeforeBoot() {
  if (auto* board = Locate<BootNotifyProtocol>()) board->OnBeforeBoot();
}

void NotifyBoardAfterBoot() {
  if (auto* board = Locate<BootNotifyProtocol>()) board->OnAfterBoot();
}

void StartRedirectedLoader() {
  auto* redirect = Locate<LoaderRedirectProtocol>();
  if (!redirect) return;
  LoaderRedirectProtocol::Record record{};
  redirect->GetRecord(&record);
  if (record.enabled != 1 || !redirect->IsDue()) return;

  const String file = Format(u"EFI\\%s\\Boot\\bootmgfw.efi", FieldText(record.directory));
  for (EFI_HANDLE volume : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) StartFromFixedDisk(volume, file);
}

void DeleteLastBoot() { DeleteVariable(u"LastBoot", kBootRecordGuid); }

void RetryLegacyGroup() {
  EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
  const BootOptionEntry* option = CurrentBootOption();
  if (!bios || !option) return;
  for (size_t device = 1; device < option->legacyDevices.size(); ++device) {
    bios->LegacyBoot(bios, option->devicePath.Get(), 0, nullptr);
  }
}

void MarkBbsPopup() {
  WriteVariable(u"BbsPopupCalled", kBootRecordGuid, kThisBootOnly, AsBytes(kBbsPopupMark));
  LaunchBootMenuSelection();
}

}  // namespace orvo
