// Finds the HII protocols at start-up.
#include "engine/startup/hii_protocols.h"

#include "base/protocols.h"

namespace orvo {

EFI_STATUS LocateHiiProtocols() {
  gHii.font = Locate<EFI_HII_FONT_PROTOCOL>();
  gHii.database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  gHii.string = Locate<EFI_HII_STRING_PROTOCOL>();
  gHii.configRouting = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return gHii.font && gHii.database && gHii.string && gHii.configRouting ? EFI_SUCCESS : EFI_NOT_FOUND;
}

}  // namespace orvo
