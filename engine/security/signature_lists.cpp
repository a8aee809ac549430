#include "engine/security/signature_lists.h"

#include "base/containers.h"

namespace orvo {
namespace {

struct SignatureListHeader {
  EFI_GUID signatureType;
  uint32_t listSize;
  uint32_t headerSize;
  uint32_t signatureSize;
};
static_assert(sizeof(SignatureListHeader) == 28);

constexpr size_t kOwnerSize = sizeof(EFI_GUID);
constexpr size_t kSmallestList = sizeof(SignatureListHeader) + kOwnerSize + 1;
constexpr size_t kLargestVariable = 128 * kKiB;

constexpr EFI_GUID kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr EFI_GUID kRsa2048 = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
constexpr EFI_GUID kAcceptedTypes[] = {
    kX509,
    kRsa2048,
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // X.509 SHA-256
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // X.509 SHA-384
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // X.509 SHA-512
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 with SHA-256
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 with SHA-1
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed outside the firmware
};

bool IsAcceptable(const SignatureListHeader& header) {
  return Contains(kAcceptedTypes, header.signatureType) && header.listSize >= kSmallestList && header.headerSize == 0 &&
         header.signatureSize != 0;
}

}  // namespace

bool SignatureList::HoldsPublicKeys() const { return type == kX509 || type == kRsa2048; }

std::optional<std::vector<SignatureList>> ValidateSignatureLists(ByteSpan variable) {
  if (variable.size() > kLargestVariable) return std::nullopt;

  std::vector<SignatureList> lists;
  size_t offset = 0;
  while (const auto header = LoadAt<SignatureListHeader>(variable, offset)) {
    const std::optional<ByteSpan> list = Slice(variable, offset, header->listSize);
    if (!list) break;
    if (!IsAcceptable(*header)) return std::nullopt;

    const ByteSpan signatures = list->subspan(sizeof(SignatureListHeader));
    const size_t size = header->signatureSize;
    const std::optional<ByteSpan> first =
        size > kOwnerSize ? Slice(signatures, kOwnerSize, size - kOwnerSize) : ByteSpan();
    lists.push_back(
        {offset, header->signatureType, AlignUp(signatures.size(), size) / size, first.value_or(ByteSpan())});
    offset += list->size();
  }
  return lists.empty() ? std::nullopt : std::optional(std::move(lists));
}

}  // namespace orvo
