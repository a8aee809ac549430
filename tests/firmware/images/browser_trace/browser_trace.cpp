// Opens one formset in whatever form browser the firmware has, with logging wrappers put in place of the HII
// ConfigRouting protocol and of the formset driver's Config Access (UEFI 2.10, sections 35.4 to 35.6), so that every
// request, answer, status and Progress on the way between browser, router and driver can be read on the debug port.
// With the parameter "probe" it only asks the driver itself, under either name, and leaves the browser alone. It writes
// to the debug port itself, so that it also runs on the bare platform, which has none of the board's drivers.
#include <cstring>

#include "base/bytes.h"
#include "base/config_strings.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/hardware.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "tests/firmware/images/parameters.h"
#include "uefi/firmware_volume.h"
#include "uefi/form_browser.h"
#include "uefi/hii_database.h"
#include "uefi/hii_ifr.h"

namespace orvo {
namespace {

constexpr uint16_t kDebugPort = 0x402;
constexpr EFI_GUID kTracedFormSet = "7235C51C-0C80-4CAB-87AC-3B084A6304B1"_guid;
constexpr EFI_GUID kPlatformVariable = kTracedFormSet;
constexpr uint8_t kFormsPackage = 2;
constexpr uint8_t kFormSetOpcode = 0x0E;
constexpr size_t kFormSetGuidOffset = 2;
constexpr size_t kLineSize = 16384;
// The second entry of the page's list of resolutions, 800x600, at the offset of the list's question.
constexpr StringView kChosenMode = u"&OFFSET=20&WIDTH=4&VALUE=00000001";
// The platform's own front page, which opens formsets through the platform's browser.
constexpr EFI_GUID kFrontPage = "462CAA21-7614-4503-836E-8AB6F4662331"_guid;

template <typename... Arguments>
void Log(AsciiView format, const Arguments&... arguments) {
  static char line[kLineSize];
  const size_t length = FormatAsciiV(line, format, MakeFormatArguments(arguments...));
  for (size_t i = 0; i < length && i < kLineSize; ++i) hardware::Out8(kDebugPort, static_cast<uint8_t>(line[i]));
}

const char16_t* Shown(const char16_t* text) { return text ? text : u"(null)"; }

// Progress as an offset into the string it points into, or -1 when it points elsewhere.
long ProgressAt(const char16_t* string, const char16_t* progress) {
  if (!string || !progress) return -1;
  const size_t length = ViewOf(string).size();
  return progress >= string && progress <= string + length ? progress - string : -1;
}

struct Originals {
  EFI_HII_CONFIG_ROUTING_PROTOCOL routing;
  EFI_HII_CONFIG_ACCESS_PROTOCOL access;
} gOriginals;

EFI_STATUS EFIAPI RoutingExtract(const EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* request,
                                 const char16_t** progress, char16_t** results) {
  Log("trace: routing ExtractConfig request %s\n", Shown(request));
  const EFI_STATUS status = gOriginals.routing.ExtractConfig(self, request, progress, results);
  Log("trace: routing ExtractConfig -> %r progress %ld results %s\n", status,
      ProgressAt(request, progress ? *progress : nullptr), EFI_ERROR(status) ? u"" : Shown(*results));
  return status;
}

EFI_STATUS EFIAPI RoutingRoute(const EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* configuration,
                               const char16_t** progress) {
  Log("trace: routing RouteConfig %s\n", Shown(configuration));
  const EFI_STATUS status = gOriginals.routing.RouteConfig(self, configuration, progress);
  Log("trace: routing RouteConfig -> %r progress %ld\n", status,
      ProgressAt(configuration, progress ? *progress : nullptr));
  return status;
}

EFI_STATUS EFIAPI RoutingBlockToConfig(const EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* request,
                                       const uint8_t* block, size_t blockSize, char16_t** configuration,
                                       const char16_t** progress) {
  Log("trace: routing BlockToConfig request %s size %lx\n", Shown(request), blockSize);
  const EFI_STATUS status = gOriginals.routing.BlockToConfig(self, request, block, blockSize, configuration, progress);
  Log("trace: routing BlockToConfig -> %r progress %ld config %s\n", status,
      ProgressAt(request, progress ? *progress : nullptr), EFI_ERROR(status) ? u"" : Shown(*configuration));
  return status;
}

EFI_STATUS EFIAPI RoutingConfigToBlock(const EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* configuration,
                                       uint8_t* block, size_t* blockSize, const char16_t** progress) {
  Log("trace: routing ConfigToBlock %s size %lx\n", Shown(configuration), blockSize ? *blockSize : 0);
  const EFI_STATUS status = gOriginals.routing.ConfigToBlock(self, configuration, block, blockSize, progress);
  Log("trace: routing ConfigToBlock -> %r progress %ld\n", status,
      ProgressAt(configuration, progress ? *progress : nullptr));
  return status;
}

EFI_STATUS EFIAPI AccessExtract(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request,
                                const char16_t** progress, char16_t** results) {
  Log("trace: driver ExtractConfig request %s\n", Shown(request));
  const EFI_STATUS status = gOriginals.access.ExtractConfig(self, request, progress, results);
  Log("trace: driver ExtractConfig -> %r progress %ld results %s\n", status,
      ProgressAt(request, progress ? *progress : nullptr), EFI_ERROR(status) ? u"" : Shown(*results));
  return status;
}

EFI_STATUS EFIAPI AccessRoute(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* configuration,
                              const char16_t** progress) {
  Log("trace: driver RouteConfig %s\n", Shown(configuration));
  const EFI_STATUS status = gOriginals.access.RouteConfig(self, configuration, progress);
  Log("trace: driver RouteConfig -> %r progress %ld\n", status,
      ProgressAt(configuration, progress ? *progress : nullptr));
  return status;
}

EFI_STATUS EFIAPI AccessCallback(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                 EFI_QUESTION_ID question, uint8_t type, EFI_IFR_TYPE_VALUE* value,
                                 EFI_BROWSER_ACTION_REQUEST* request) {
  uint64_t bits = 0;
  if (value) std::memcpy(&bits, value, sizeof(bits));
  Log("trace: driver Callback action %lx question %d type %d value %lx\n", action, question, type, bits);
  const EFI_STATUS status = gOriginals.access.Callback(self, action, question, type, value, request);
  Log("trace: driver Callback -> %r request %lx\n", status, request ? *request : 0);
  return status;
}

void LogBytes(const char* what, ByteSpan bytes) {
  Log("trace: %a", what);
  for (const uint8_t byte : bytes) Log("%02x", byte);
  Log("\n");
}

bool HoldsFormSet(const EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle, const EFI_GUID& formSet) {
  size_t size = 0;
  EFI_HII_PACKAGE_LIST_HEADER probe;
  if (database.ExportPackageLists(&database, handle, &size, &probe) != EFI_BUFFER_TOO_SMALL) return false;
  Bytes list(size);
  auto* header = reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
  if (EFI_ERROR(database.ExportPackageLists(&database, handle, &size, header))) return false;
  for (size_t at = sizeof(EFI_HII_PACKAGE_LIST_HEADER); at + 4 <= size;) {
    const size_t length = list[at] | list[at + 1] << 8 | list[at + 2] << 16;
    if (length < 4 || at + length > size) return false;
    const size_t opcode = at + 4;
    if (list[at + 3] == kFormsPackage && list[opcode] == kFormSetOpcode &&
        std::memcmp(&list[opcode + kFormSetGuidOffset], &formSet, sizeof(formSet)) == 0) {
      return true;
    }
    at += length;
  }
  return false;
}

EFI_HII_HANDLE FindFormSet(const EFI_HII_DATABASE_PROTOCOL& database, const EFI_GUID& formSet) {
  size_t size = 0;
  EFI_HII_HANDLE probe;
  if (database.ListPackageLists(&database, kFormsPackage, nullptr, &size, &probe) != EFI_BUFFER_TOO_SMALL) {
    return nullptr;
  }
  std::vector<EFI_HII_HANDLE> handles(size / sizeof(EFI_HII_HANDLE));
  if (EFI_ERROR(database.ListPackageLists(&database, kFormsPackage, nullptr, &size, handles.data()))) return nullptr;
  for (EFI_HII_HANDLE handle : handles) {
    if (HoldsFormSet(database, handle, formSet)) return handle;
  }
  return nullptr;
}

void LogPlatformVariable() {
  uint8_t data[64] = {};
  size_t size = sizeof(data);
  uint32_t attributes = 0;
  const EFI_STATUS status = gRT->GetVariable(u"PlatformConfig", &kPlatformVariable, &attributes, &size, data);
  Log("trace: variable PlatformConfig %r attributes %x size %lx\n", status, attributes, size);
  if (!EFI_ERROR(status)) LogBytes("variable PlatformConfig bytes ", ByteSpan(data, size));
}

// The wrappers go before the image ends, which frees their code.
void Restore(EFI_HII_CONFIG_ROUTING_PROTOCOL& routing, EFI_HII_CONFIG_ACCESS_PROTOCOL& access) {
  routing = gOriginals.routing;
  access = gOriginals.access;
}

void Interpose(EFI_HII_CONFIG_ROUTING_PROTOCOL& routing, EFI_HII_CONFIG_ACCESS_PROTOCOL& access) {
  gOriginals = {routing, access};
  routing.ExtractConfig = RoutingExtract;
  routing.RouteConfig = RoutingRoute;
  routing.BlockToConfig = RoutingBlockToConfig;
  routing.ConfigToBlock = RoutingConfigToBlock;
  access.ExtractConfig = AccessExtract;
  access.RouteConfig = AccessRoute;
  access.Callback = AccessCallback;
}

// Requests of either name, with and without a block, straight to the driver and through the router; then the same
// preferred resolution chosen under either name, straight and through the router.
void Probe(EFI_HII_CONFIG_ROUTING_PROTOCOL& routing, EFI_HII_CONFIG_ACCESS_PROTOCOL& access, ByteSpan path) {
  const char16_t* progress = nullptr;
  PoolPtr<char16_t> results;
  if (EFI_ERROR(access.ExtractConfig(&access, nullptr, &progress, results.Out()))) results.Release();
  const StringView names[] = {u"MainFormState", u"PlatformConfig"};
  for (StringView name : names) {
    const String header = BuildConfigHeader(kTracedFormSet, name, path);
    for (const String& request : {header, header + u"&OFFSET=0&WIDTH=24", header + u"&OFFSET=20&WIDTH=4"}) {
      // A call that fails hands nothing over, whatever it left in the pointer.
      if (EFI_ERROR(access.ExtractConfig(&access, request.c_str(), &progress, results.Out()))) results.Release();
      if (EFI_ERROR(routing.ExtractConfig(&routing, request.c_str(), &progress, results.Out()))) results.Release();
    }
  }
  for (StringView name : names) {
    const String configuration = BuildConfigHeader(kTracedFormSet, name, path) + String(kChosenMode);
    access.RouteConfig(&access, configuration.c_str(), &progress);
    routing.RouteConfig(&routing, configuration.c_str(), &progress);
  }
  LogPlatformVariable();
}

void RunFrontPage() {
  for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    if (!path) continue;
    path->Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(kFrontPage));
    EFI_HANDLE image = nullptr;
    if (EFI_ERROR(gBS->LoadImage(false, gImageHandle, path->Get(), nullptr, 0, &image))) continue;
    Log("trace: front page\n");
    Log("trace: front page -> %r\n", gBS->StartImage(image, nullptr, nullptr));
    return;
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  LogPlatformVariable();
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  auto* routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  auto* browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  Log("trace: database %p routing %p browser %p\n", database, routing, browser);
  if (!database || !routing || !browser) return EFI_NOT_FOUND;

  EFI_HII_HANDLE formSet = FindFormSet(*database, kTracedFormSet);
  EFI_HANDLE driver = nullptr;
  const EFI_STATUS found = database->GetPackageListHandle(database, formSet, &driver);
  Log("trace: formset %p driver handle %p: %r\n", formSet, driver, found);
  if (!formSet || EFI_ERROR(found)) return EFI_NOT_FOUND;
  if (const auto path = DevicePath::OfHandle(driver)) LogBytes("driver handle path ", path->View());
  for (EFI_HANDLE handle : HandlesWith<EFI_HII_CONFIG_ACCESS_PROTOCOL>()) {
    const auto path = DevicePath::OfHandle(handle);
    Log("trace: config access on %p%a\n", handle, handle == driver ? " (the package list's handle)" : "");
    if (path) LogBytes("  its path ", path->View());
  }
  auto* access = ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
  if (!access) return EFI_NOT_FOUND;
  Interpose(*routing, *access);
  if (const auto path = DevicePath::OfHandle(driver)) Probe(*routing, *access, path->View());

  constexpr AsciiView kProbeOnly = "probe";
  const Bytes parameters = ReadTestParameters();
  if (AsciiView(reinterpret_cast<const char*>(parameters.data()), parameters.size()) == kProbeOnly) {
    Restore(*routing, *access);
    Log("trace: probed\n");
    return EFI_SUCCESS;
  }

  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  Log("trace: SendForm\n");
  const EFI_STATUS status = browser->SendForm(browser, &formSet, 1, nullptr, 0, nullptr, &request);
  Log("trace: SendForm -> %r request %lx\n", status, request);
  LogPlatformVariable();
  RunFrontPage();
  Restore(*routing, *access);
  LogPlatformVariable();
  return status;
}

}  // namespace orvo
