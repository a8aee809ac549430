// Names a picture: a resource of an image package, or a file of a firmware volume.
#pragma once

#include <cstdint>
#include <optional>

#include "uefi/types.h"

namespace orvo {

enum class ImageId : uint32_t;

inline constexpr EFI_GUID kImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

struct ImageRef {
  ImageId id{};
  EFI_GUID package = kImagePackageGuid;
  std::optional<EFI_GUID> file;  // wins over the resource

  constexpr ImageRef() = default;
  constexpr ImageRef(ImageId resource, const EFI_GUID& from = kImagePackageGuid) : id(resource), package(from) {}

  constexpr bool HasResource() const { return id != ImageId{}; }
  constexpr bool IsSet() const { return file.has_value() || HasResource(); }
};

class Bitmap;

// The decoded picture from the image cache, or the placeholder.
const Bitmap& ResolveImage(const ImageRef& image);

}  // namespace orvo
