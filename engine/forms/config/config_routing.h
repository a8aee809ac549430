// Reads and writes the varstores that belong to a formset's driver, through configuration strings.
#pragma once

#include "base/bytes.h"
#include "base/device_path.h"
#include "base/strings.h"
#include "uefi/hii_config.h"

namespace orvo {

struct SetupVariable;

// `data` receives the `width` bytes at `offset`.
EFI_STATUS ReadVariableConfig(const SetupVariable& variable, Bytes& data, size_t offset, size_t width);
// Data shorter than the varstore is padded with zeros.
EFI_STATUS WriteVariableConfig(const SetupVariable& variable, ByteSpan data);

// RouteConfig on behalf of a formset.
EFI_STATUS RouteConfiguration(EFI_HII_HANDLE hiiHandle, const String& configuration);

// The device path of the driver that registered the package list.
std::optional<DevicePath> GetFormSetDevicePath(EFI_HII_HANDLE hiiHandle);

// That driver's Config Access.
EFI_STATUS FindConfigAccess(EFI_HII_HANDLE hiiHandle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access);

}  // namespace orvo
