// Boot#### and Key#### variables, and everything that is done with an option's device path.
#include <cstdlib>

#include "base/load_option.h"
#include "engine/boot/key_options.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/short_form.h"
#include "engine/devices/device_names.h"
#include "engine/devices/drive_names.h"

// The same bytes are parsed as both kinds of option. The key option only has to be survived, while
// the load option goes on to the path functions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvo;
  ParseKeyOption({data, size});
  const std::optional<LoadOption> option = LoadOption::Parse({data, size});
  if (!option) return 0;

  const DevicePath& path = option->devicePath;
  DevicePathToText(path);
  GetBbsDeviceType(path);
  FindSizedDevice(path);
  ExpandHardDrivePath(path);
  FindUsbShortFormDevice(path);
  if (!path.StartsWith(path.Parent())) std::abort();

  // Compares the two serializations and not the input, which may parse without being byte for byte
  // what Serialize writes.
  const std::optional<LoadOption> again = LoadOption::Parse(option->Serialize());
  if (!again || again->Serialize() != option->Serialize()) std::abort();
  return 0;
}
