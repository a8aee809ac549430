// Stands for an operating system's loader: it tells how it was started, and returns.
#include "base/debug.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "uefi/loaded_image.h"

namespace orvo {

EFI_STATUS ImageMain() {
  const auto* image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const auto access = ReadVariableAs<uint8_t>(u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid);
  DebugPrint("target: option %04X, access %a, data '%a'\n",
             ReadVariableAs<uint16_t>(u"BootCurrent", EFI_GLOBAL_VARIABLE).value_or(0xFFFF),
             !access   ? "unchecked"
             : *access ? "user"
                       : "administrator",
             AsAscii(BytesAt(image->LoadOptions, image->LoadOptionsSize)));
  return EFI_SUCCESS;
}

}  // namespace orvo
