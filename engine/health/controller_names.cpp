// Asks the drivers of a controller for its name.
#include "engine/health/controller_names.h"

#include "base/protocols.h"
#include "engine/health/protocol_opens.h"
#include "uefi/component_name.h"

namespace orvo {
namespace {

// Its users are partition and file system drivers, which do not know the device by name.
constexpr EFI_GUID kDiskIoGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

}  // namespace

std::optional<String> AskControllerName(EFI_COMPONENT_NAME2_PROTOCOL* names, EFI_HANDLE controller, EFI_HANDLE child,
                                        const char* language) {
  const char16_t* name = nullptr;
  if (!names || EFI_ERROR(names->GetControllerName(names, controller, child, language, &name))) return std::nullopt;
  return String(ViewOf(name));
}

std::optional<String> GetControllerNameFromDrivers(EFI_HANDLE controller, EFI_HANDLE child) {
  const uint32_t attributes = child ? EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER : EFI_OPEN_PROTOCOL_BY_DRIVER;
  for (const auto& [protocol, open] : ListProtocolOpens(controller, attributes)) {
    if (protocol == kDiskIoGuid || (child && open.ControllerHandle != child)) continue;
    auto* names = ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(open.AgentHandle);
    std::optional<String> name = AskControllerName(names, controller, child, "en-US");
    if (!name) name = AskControllerName(names, controller, child, "en");
    if (!name)
      name = AskControllerName(ProtocolOn<EFI_COMPONENT_NAME_PROTOCOL>(open.AgentHandle), controller, child, "eng");
    if (name) return name;
  }
  return std::nullopt;
}

}  // namespace orvo
