#include "update/net/usb_copy.h"

#include <algorithm>

#include "base/debug.h"
#include "base/device_path.h"
#include "pages/files/save_file.h"

namespace orvo::net {
namespace {

bool IsPlainFileName(StringView name) {
  auto isPlain = [](char16_t unit) {
    return unit >= u' ' && StringView(u"\\/:*?\"<>|").find(unit) == StringView::npos;
  };
  return name.find_first_not_of(u". ") != StringView::npos && std::all_of(name.begin(), name.end(), isPlain);
}

bool IsOnRootBridgeUsb(EFI_HANDLE volume) {
  const DevicePath path = DevicePath::OfHandle(volume).value_or(DevicePath());
  const std::vector<DevicePathNode> nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].Is(ACPI_DEVICE_PATH, ACPI_DP) && nodes[1].Is(HARDWARE_DEVICE_PATH, HW_PCI_DP) &&
         nodes[2].Is(MESSAGING_DEVICE_PATH, MSG_USB_DP);
}

}  // namespace

EFI_STATUS CopyFileToUSB(StringView name, ByteSpan contents) {
  DebugPrint("CopyFileToUSB\ngStg2BackupFileNames1[0].FileName = %s\n", name);
  if (!IsPlainFileName(name)) return EFI_INVALID_PARAMETER;
  EFI_STATUS status = EFI_NOT_FOUND;
  VolumeTable table;
  EnumerateVolumes(table);
  for (const Volume& volume : table.volumes) {
    if (!IsOnRootBridgeUsb(volume.handle)) continue;
    DebugPrint("#1 found usb device\n");
    status =
        SaveFile(table, volume.name + String(name), contents) == SaveResult::Saved ? EFI_SUCCESS : EFI_DEVICE_ERROR;
    DebugPrint("#4 FileHandleWrite Status = %r\n", status);
  }
  return status;
}

}  // namespace orvo::net
