// Configuration routing (UEFI 2.10, section 35.4): a string goes to the driver whose device path its header names.
#include <utility>

#include "base/device_path.h"
#include "base/format.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "tests/fake/hii.h"
#include "uefi/hii_config.h"

namespace orvo::fake {
namespace {

using Routing = const EFI_HII_CONFIG_ROUTING_PROTOCOL;

RoutedStrings* gRecorder = nullptr;

void Record(std::vector<String> RoutedStrings::*list, const char16_t* text) {
  if (gRecorder && text) (gRecorder->*list).emplace_back(text);
}

// One "NAME=value" of a configuration string.
struct Element {
  StringView whole;
  StringView name;
  StringView value;
};

std::vector<Element> Split(StringView text) {
  std::vector<Element> elements;
  while (!text.empty()) {
    Element element{TakeUntil(text, u'&')};
    element.value = element.whole;
    element.name = TakeUntil(element.value, u'=');
    if (!element.whole.empty()) elements.push_back(element);
  }
  return elements;
}

// The bytes of a hexadecimal number, least significant first.
Bytes DecodeNumber(StringView digits) {
  Bytes bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i)
    bytes[i / 2] |= HexDigitValue(digits[digits.size() - 1 - i]).value_or(0) << (i % 2 * 4);
  return bytes;
}

const EFI_HII_CONFIG_ACCESS_PROTOCOL* FindDriver(StringView text) {
  for (const Element& element : Split(text)) {
    if (element.name != u"PATH") continue;
    const Bytes reversed = DecodeNumber(element.value);
    const std::optional<DevicePath> path = DevicePath::Parse(Bytes(reversed.rbegin(), reversed.rend()));
    for (EFI_HANDLE handle : HandlesWith<EFI_HII_CONFIG_ACCESS_PROTOCOL>()) {
      if (path && DevicePath::OfHandle(handle) == path) return ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
    }
  }
  return nullptr;
}

// Stands in for a watched driver's ExtractConfig.
EFI_STATUS EFIAPI RecordedExtract(const EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const char16_t* request,
                                  const char16_t** progress, char16_t** results) {
  if (!gRecorder) return EFI_UNSUPPORTED;
  Record(&RoutedStrings::requests, request);
  for (const RoutedStrings::Watched& each : gRecorder->watched) {
    if (each.access == access) return each.extract(access, request, progress, results);
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI ExtractConfig(Routing*, const char16_t* request, const char16_t** progress, char16_t** results) {
  Record(&RoutedStrings::routedRequests, request);
  *progress = request;
  if (!ViewOf(request).starts_with(u"GUID=")) return EFI_INVALID_PARAMETER;
  const auto* driver = FindDriver(request);
  if (driver && driver->ExtractConfig != RecordedExtract) Record(&RoutedStrings::requests, request);
  return driver ? driver->ExtractConfig(driver, request, progress, results) : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI RouteConfig(Routing*, const char16_t* configuration, const char16_t** progress) {
  Record(&RoutedStrings::configurations, configuration);
  *progress = configuration;
  if (!ViewOf(configuration).starts_with(u"GUID=")) return EFI_INVALID_PARAMETER;
  const auto* driver = FindDriver(configuration);
  return driver ? driver->RouteConfig(driver, configuration, progress) : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI BlockToConfig(Routing*, const char16_t* request, const uint8_t* block, size_t size,
                                char16_t** configuration, const char16_t** progress) {
  *progress = request;
  if (!request || !block) return EFI_INVALID_PARAMETER;
  String answer;
  size_t offset = 0;
  for (const Element& element : Split(request)) {
    answer += Format(answer.empty() ? u"%s" : u"&%s", element.whole);
    if (element.name == u"OFFSET") offset = LoadUnsigned(DecodeNumber(element.value));
    if (element.name != u"WIDTH") continue;
    const std::optional<ByteSpan> field =
        Slice(ByteSpan(block, size), offset, LoadUnsigned(DecodeNumber(element.value)));
    if (!field) return EFI_DEVICE_ERROR;
    answer += u"&VALUE=";
    for (auto byte = field->rbegin(); byte != field->rend(); ++byte) answer += Format(u"%02x", *byte);
  }
  *progress = request + StringView(request).size();
  *configuration = AllocatePoolString(answer);
  return *configuration ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI ConfigToBlock(Routing*, const char16_t* configuration, uint8_t* block, size_t* size,
                                const char16_t** progress) {
  *progress = configuration;
  if (!configuration) return EFI_INVALID_PARAMETER;
  uint32_t offset = 0;
  uint32_t width = 0;
  size_t needed = 0;
  for (const Element& element : Split(configuration)) {
    Bytes number = DecodeNumber(element.value);
    if (element.name == u"OFFSET") offset = static_cast<uint32_t>(LoadUnsigned(number));
    if (element.name == u"WIDTH") width = static_cast<uint32_t>(LoadUnsigned(number));
    if (element.name != u"VALUE") continue;
    needed = std::max(needed, size_t{offset} + width);
    if (!block || !Fits(offset, width, *size)) continue;
    number.resize(width);
    CopyBytes({block + offset, width}, number);
  }
  *progress = configuration + StringView(configuration).size();
  const bool fits = block && needed <= *size;
  *size = fits ? needed - 1 : needed;  // On success the standard returns the index of the last byte changed.
  return fits ? EFI_SUCCESS : EFI_BUFFER_TOO_SMALL;
}

}  // namespace

RoutedStrings::RoutedStrings() {
  gRecorder = this;
  for (EFI_HANDLE handle : HandlesWith<EFI_HII_CONFIG_ACCESS_PROTOCOL>()) {
    auto* access = ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
    if (!access || access->ExtractConfig == RecordedExtract) continue;
    watched.push_back({handle, access, std::exchange(access->ExtractConfig, RecordedExtract)});
  }
}

// A driver that has gone meanwhile has taken its protocol with it.
RoutedStrings::~RoutedStrings() {
  for (const Watched& each : watched) {
    if (ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(each.handle) == each.access)
      each.access->ExtractConfig = each.extract;
  }
  gRecorder = nullptr;
}

void InstallConfigRouting() {
  static EFI_HII_CONFIG_ROUTING_PROTOCOL routing{.ExtractConfig = ExtractConfig,
                                                 .RouteConfig = RouteConfig,
                                                 .BlockToConfig = BlockToConfig,
                                                 .ConfigToBlock = ConfigToBlock};
  InstallOnNewHandle(routing);
}

}  // namespace orvo::fake
