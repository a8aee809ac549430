#include "board/boot_manager/boot_options.h"

#include <algorithm>

#include "base/containers.h"
#include "base/file_probe.h"
#include "base/load_option.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "uefi/file_system.h"
#include "uefi/firmware_volume.h"

namespace orvo {
namespace {

// The board's options carry a vendor node with this GUID as their second path, which no loader gets to see.
constexpr EFI_GUID kAutomaticOption = "C3E1F7A2-5B84-4D69-A01C-7E92D4B6385F"_guid;

DevicePath AutomaticMark() {
  return DevicePath().Append(MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP, AsBytes(kAutomaticOption));
}

LoadOption MakeOption(const char16_t* description, const DevicePath& path) {
  return {kLoadOptionActive, description, path, AutomaticMark()};
}

// A disc is started through the drive that it is in (UEFI 2.10, section 3.1.2, a path to removable media): discs made
// by one tool carry the same partition nodes, and another disc in the same drive starts from the same option.
std::optional<DevicePath> DiscDrive(const DevicePath& volume) {
  if (!volume.Contains(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return std::nullopt;
  DevicePath drive;
  for (const DevicePathNode& node : volume.Nodes()) {
    if (node.type == MEDIA_DEVICE_PATH) break;
    drive.Append(node);
  }
  return drive;
}

// A fixed disk is named by its partition alone, so its option survives a move to another connector.
LoadOption OptionForVolume(const DevicePath& volume) {
  if (const std::optional<DevicePath> drive = DiscDrive(volume)) return MakeOption(u"UEFI: CD/DVD Drive", *drive);
  if (volume.Contains(MESSAGING_DEVICE_PATH, MSG_USB_DP)) return MakeOption(u"UEFI: USB Drive", volume);
  const std::optional<DevicePathNode> partition = volume.LastNode();
  if (!partition || !partition->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP)) return MakeOption(u"UEFI: Drive", volume);
  return MakeOption(u"UEFI OS", DevicePath().Append(*partition).AppendFile(kRemovableMediaLoader));
}

// A listing reads the files' headers alone, where ReadFile may read the whole file to tell its size (the shell's took
// a quarter of the option update).
bool ListsFile(const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& name) {
  Bytes position(volume.KeySize);
  for (;;) {
    uint8_t type = EFI_FV_FILETYPE_ALL;
    EFI_GUID file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (EFI_ERROR(volume.GetNextFile(&volume, position.data(), &type, &file, &attributes, &size))) return false;
    if (file == name) return true;
  }
}

std::optional<LoadOption> OptionForShell() {
  for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    const auto* volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    if (path && ListsFile(*volume, kShellFileGuid)) {
      return MakeOption(u"UEFI Shell", path->Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(kShellFileGuid)));
    }
  }
  return std::nullopt;
}

std::vector<LoadOption> OptionsForDevices() {
  std::vector<LoadOption> options;
  for (EFI_HANDLE volume : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::optional<DevicePath> path = DevicePath::OfHandle(volume);
    if (!path || !VolumeHasFile(volume, kRemovableMediaLoader)) continue;
    LoadOption option = OptionForVolume(*path);
    // A disc with several volumes is still one drive.
    if (!FindIf(options, [&option](const LoadOption& other) { return other.devicePath == option.devicePath; })) {
      options.push_back(std::move(option));
    }
  }
  if (std::optional<LoadOption> shell = OptionForShell()) options.push_back(std::move(*shell));
  return options;
}

std::optional<LoadOption> ReadAutomaticOption(uint16_t number) {
  const std::optional<Bytes> variable = ReadVariable(BootOptionVariableName(number).c_str(), EFI_GLOBAL_VARIABLE);
  std::optional<LoadOption> option = variable ? LoadOption::Parse(*variable) : std::nullopt;
  return option && option->secondPath == AutomaticMark() ? option : std::nullopt;
}

OptionOrder ExistingNumbers() {
  constexpr StringView kPrefix = u"Boot";
  OptionOrder numbers;
  for (const auto& [name, guid] : ListVariables()) {
    if (guid != EFI_GLOBAL_VARIABLE || name.size() != BootOptionVariableName(0).size()) continue;
    const std::optional<uint64_t> number = ParseUnsigned(StringView(name).substr(kPrefix.size()), 16);
    if (name.starts_with(kPrefix) && number) numbers.push_back(static_cast<uint16_t>(*number));
  }
  return numbers;
}

bool IsShellOption(uint16_t number) {
  const std::optional<LoadOption> option = ReadAutomaticOption(number);
  return option && option->devicePath.Contains(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP);
}

}  // namespace

void UpdateBootOptions() {
  std::vector<LoadOption> missing = OptionsForDevices();
  OptionOrder numbers = ExistingNumbers();
  const OptionOrder oldOrder = ReadOrder(kBootOrderName);
  OptionOrder order = oldOrder;

  for (const uint16_t number : numbers) {
    const std::optional<LoadOption> own = ReadAutomaticOption(number);
    if (!own) continue;
    if (std::erase_if(missing, [&own](const LoadOption& option) { return option.devicePath == own->devicePath; }))
      continue;
    DeleteVariable(BootOptionVariableName(number).c_str(), EFI_GLOBAL_VARIABLE);
    std::erase(order, number);
  }

  // A new drive goes behind what the user has, but ahead of the shell, which would never let it have its turn.
  for (const LoadOption& option : missing) {
    uint16_t number = 0;
    while (Contains(numbers, number) || Contains(order, number)) ++number;
    const String name = BootOptionVariableName(number);
    if (EFI_ERROR(WriteVariable(name.c_str(), EFI_GLOBAL_VARIABLE, kStored, option.Serialize()))) break;
    order.insert(std::find_if(order.begin(), order.end(), IsShellOption), number);
  }
  if (order != oldOrder) WriteOrder(kBootOrderName, order);
}

}  // namespace orvo
