#include "tests/host/support/boot_options.h"

#include "base/format.h"
#include "base/nvram.h"
#include "tests/fake/firmware.h"

namespace orvo::test {
namespace {

EFI_STATUS LoadImage(const DevicePath& path, ByteSpan) {
  const std::optional<DevicePathNode> last = path.LastNode();
  const bool isFile = last && last->Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP);
  return isFile && LoadString(last->Payload()) != u"missing" ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS StartImage(const DevicePath& path, EFI_LOADED_IMAGE_PROTOCOL& image) {
  Images().numbers.push_back(ReadVariableAs<uint16_t>(u"BootCurrent", EFI_GLOBAL_VARIABLE).value_or(0xFFFF));
  Images().paths.push_back(path);
  Images().lastLoadOptions = ToBytes(BytesAt(image.LoadOptions, image.LoadOptionsSize));
  if (Images().whileRunning) Images().whileRunning();
  gBS->Stall(10'000);
  return Images().result;
}

}  // namespace

StartedImages& Images() {
  return fake::Connected<StartedImages>([](StartedImages&) {
    fake::Platform().onLoadImage = LoadImage;
    fake::Platform().onStartImage = StartImage;
  });
}

void StoreBootOption(uint16_t number, const LoadOption& option) {
  Images();
  WriteVariable(BootOptionVariableName(number).c_str(), EFI_GLOBAL_VARIABLE, kStored, option.Serialize());
}

void AddBootOption(uint16_t number, uint32_t attributes) {
  StoreBootOption(number, {attributes, Format(u"Option %d", number), DevicePath().AppendFile(u"loader.efi")});
}

DevicePath Node(uint8_t type, uint8_t subType, const Bytes& payload) {
  return DevicePath().Append(type, subType, payload);
}

}  // namespace orvo::test
