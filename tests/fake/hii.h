// The HII protocols of the in-memory firmware: database, strings, font and configuration routing.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "uefi/hii.h"
#include "uefi/hii_config.h"

namespace orvo::fake {

// Registers a whole package list, as a driver would.
EFI_HII_HANDLE AddPackageList(ByteSpan list, EFI_HANDLE driver = nullptr);

// A package list around packages that are already joined.
Bytes MakePackageList(const EFI_GUID& guid, ByteSpan packages);
Bytes MakePackage(uint8_t type, ByteSpan body);

// A string package whose texts get the tokens 1, 2, 3 and so on.
Bytes MakeStringPackage(AsciiView language, const std::vector<String>& texts);

// Keeps, while it lives, every request that reaches a driver's ExtractConfig, through configuration routing or
// straight from its Config Access (of the drivers installed when it was made), and every string that routing's
// RouteConfig is handed.
struct RoutedStrings {
  RoutedStrings();
  ~RoutedStrings();
  RoutedStrings(const RoutedStrings&) = delete;
  RoutedStrings& operator=(const RoutedStrings&) = delete;

  std::vector<String> requests;        // ExtractConfig
  std::vector<String> configurations;  // RouteConfig
  std::vector<String> routedRequests;  // those requests that came through routing's ExtractConfig

  struct Watched {
    EFI_HANDLE handle;
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access;
    decltype(EFI_HII_CONFIG_ACCESS_PROTOCOL::ExtractConfig) extract;
  };
  std::vector<Watched> watched;
};

// Between the parts of the in-memory firmware.
void InstallHii();
void InstallHiiFont();
void InstallConfigRouting();

}  // namespace orvo::fake
