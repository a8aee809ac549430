// Walks the capsule hand-off blocks. Their contents come from the operating system and are checked like a file.
#include "pages/board/update_capsule.h"

#include "base/hob.h"
#include "base/nvram.h"

namespace orvo {
namespace {

constexpr EFI_GUID kCapsuleSettingsGuid = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;
constexpr EFI_GUID kDefaultWrapperGuid = "C0924E83-4D8F-50AF-AAEF-F79FD4B57F43"_guid;
constexpr EFI_GUID kUpdateImageGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

struct CapsuleHeader {
  EFI_GUID guid;
  uint32_t headerSize;
  uint32_t flags;
  uint32_t imageSize;
};

// An operating system wraps the image in a capsule of its own. Empty when that is malformed.
ByteSpan Unwrap(ByteSpan capsule, const EFI_GUID& wrapperGuid) {
  const auto header = LoadAt<CapsuleHeader>(capsule);
  if (!header || header->guid != wrapperGuid) return capsule;
  return header->headerSize <= capsule.size() ? capsule.subspan(header->headerSize) : ByteSpan();
}

}  // namespace

ByteSpan FindUpdateCapsuleImage() {
  const auto wrapperGuid =
      ReadVariableAs<EFI_GUID>(u"FwUpdCapGuid", kCapsuleSettingsGuid).value_or(kDefaultWrapperGuid);
  for (ByteSpan block : FindHobs(EFI_HOB_TYPE_UEFI_CAPSULE)) {
    const auto hob = LoadAt<EFI_HOB_UEFI_CAPSULE>(block);
    if (!hob) continue;
    const ByteSpan image = Unwrap(BytesAt(reinterpret_cast<const void*>(hob->BaseAddress), hob->Length), wrapperGuid);
    const auto header = LoadAt<CapsuleHeader>(image);
    if (header && header->guid == kUpdateImageGuid && header->imageSize <= image.size()) return image;
  }
  return {};
}

}  // namespace orvo
