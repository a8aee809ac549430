// ExtractConfig and RouteConfig for one setup variable.
#include "engine/forms/config/config_routing.h"

#include "base/config_strings.h"
#include "base/debug.h"
#include "base/pool.h"
#include "engine/forms/callback_context.h"
#include "engine/setup_data/records.h"
#include "engine/startup/hii_protocols.h"

namespace orvo {
namespace {

// A network driver's varstore that must not be written back.
constexpr StringView kUndiVarStoreName = u"UndiNVData";
constexpr EFI_GUID kUndiVarStoreGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;

// Ends with the '&' before the first element. A name/value varstore has no name of its own: its values carry theirs.
std::optional<String> HeaderOf(const SetupVariable& variable) {
  const std::optional<DevicePath> path = GetFormSetDevicePath(variable.hiiHandle);
  if (!path) return std::nullopt;
  return BuildConfigHeader(variable.guid, variable.nameValue ? StringView() : variable.name, path->View()) + u"&";
}

// On a failure Progress points at the element that was refused, or at the start when the whole string was.
void ReportRefusal(const char* call, const String& sent, const char16_t* progress, EFI_STATUS status) {
  const char16_t* const end = sent.c_str() + sent.size();
  const bool pointsIntoString = progress >= sent.c_str() && progress <= end;
  if (!pointsIntoString) {
    DebugPrint("Orvo Setup: %a refused %s: %r, with no place named\n", call, sent, status);
  } else if (progress == sent.c_str()) {
    DebugPrint("Orvo Setup: %a refused %s as a whole: %r\n", call, sent, status);
  } else {
    StringView rest(progress, end - progress);
    if (rest.starts_with(u'&')) rest.remove_prefix(1);  // Some drivers point at the separator before the element.
    DebugPrint("Orvo Setup: %a refused %s from %s: %r\n", call, sent, TakeUntil(rest, u'&'), status);
  }
}

// The request goes straight to the Config Access of the driver that owns the varstore's formset: the driver that
// routing would find by the header's device path and hand the same request to (UEFI 2.10, section 35.4,
// EFI_HII_CONFIG_ROUTING_PROTOCOL.ExtractConfig). The driver sees the same call. Routing's own work around it, finding
// the driver and adding the alternative configurations of the varstore's defaults, which a read of the current values
// leaves unread, costs the platform a walk of the formset's forms for every read.
EFI_STATUS Extract(const SetupVariable& variable, const String& request, PoolPtr<char16_t>& results) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  if (EFI_ERROR(FindConfigAccess(variable.hiiHandle, access))) return EFI_NOT_FOUND;
  const CallbackContext context(variable.hiiHandle);
  const char16_t* progress = nullptr;
  const EFI_STATUS status = access->ExtractConfig(access, request.c_str(), &progress, results.Out());
  if (EFI_ERROR(status)) ReportRefusal("ExtractConfig", request, progress, status);
  return status;
}

}  // namespace

EFI_STATUS ReadVariableConfig(const SetupVariable& variable, Bytes& data, size_t offset, size_t width) {
  const std::optional<String> header = HeaderOf(variable);
  if (!header || width == 0) return EFI_NOT_FOUND;

  PoolPtr<char16_t> results;
  const String request = *header + (variable.nameValue ? variable.name : BlockRequest(offset, width));
  const EFI_STATUS status = Extract(variable, request, results);
  if (EFI_ERROR(status)) {
    results.Release();  // A driver that fails hands nothing over, whatever it left in the pointer.
    return status;
  }

  const StringView answer = ViewOf(results.Get());
  data.assign(width, 0);
  if (!ValidateConfigResults(answer)) return EFI_NOT_FOUND;
  const bool decoded =
      variable.nameValue ? DecodeNameValue(answer, variable.name, data) : DecodeBlocks(answer, data, offset);
  return decoded ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS WriteVariableConfig(const SetupVariable& variable, ByteSpan data) {
  if (variable.name == kUndiVarStoreName && variable.guid == kUndiVarStoreGuid) return EFI_SUCCESS;
  const std::optional<String> header = HeaderOf(variable);
  if (!header) return EFI_NOT_FOUND;

  Bytes value = ToBytes(data);
  if (variable.size != 0) value.resize(variable.size);
  const String body = variable.nameValue ? EncodeNameValue(variable.name, value) : EncodeBlock(value);
  return RouteConfiguration(variable.hiiHandle, *header + body);
}

EFI_STATUS RouteConfiguration(EFI_HII_HANDLE hiiHandle, const String& configuration) {
  const CallbackContext context(hiiHandle);
  const char16_t* progress = nullptr;
  const EFI_STATUS status = gHii.configRouting->RouteConfig(gHii.configRouting, configuration.c_str(), &progress);
  if (EFI_ERROR(status)) ReportRefusal("RouteConfig", configuration, progress, status);
  return status;
}

std::optional<DevicePath> GetFormSetDevicePath(EFI_HII_HANDLE hiiHandle) {
  EFI_HANDLE driver = nullptr;
  if (EFI_ERROR(gHii.database->GetPackageListHandle(gHii.database, hiiHandle, &driver))) return std::nullopt;
  return DevicePath::OfHandle(driver);
}

EFI_STATUS FindConfigAccess(EFI_HII_HANDLE hiiHandle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access) {
  EFI_HANDLE driver = nullptr;
  const EFI_STATUS status = gHii.database->GetPackageListHandle(gHii.database, hiiHandle, &driver);
  if (EFI_ERROR(status)) return status;
  return gBS->HandleProtocol(driver, &EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid, reinterpret_cast<void**>(&access));
}

}  // namespace orvo
