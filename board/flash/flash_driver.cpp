// The board's flash driver: it writes the board volume of an update image into the idle slot, and then switches slots.
//
// Setup has checked the image's signature, which covers every length used here. tools/firmware/update.py makes images.
#include "base/debug.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/release.h"
#include "board/common/flash_layout.h"
#include "board/flash/cfi_flash.h"
#include "generated/settings.h"
#include "uefi/board/flash.h"
#include "uefi/firmware_volume.h"

namespace orvo {
namespace {

// In the read-only unit of a reference board, and of no other machine.
constexpr EFI_GUID kBoardIdFile = "3B8F62D4-91AE-4C57-A2F0-6D14C8E5B937"_guid;

struct [[gnu::packed]] Manifest {
  UpdateCapsuleHeader capsule;
  uint16_t reserved;
  char model[32];
  uint32_t version;
  char date[12];
  uint32_t payloadOffset;
  uint32_t payloadSize;
};
static_assert(offsetof(Manifest, model) == 0x20 && sizeof(Manifest) == 0x58);

struct {
  uint32_t options = 0;
  uint32_t remainingBlocks = 0;
  char model[sizeof(Manifest::model) + 1];
  char versionMajor[12];
  char versionMinor[3];
  char date[sizeof(Manifest::date) + 1];
} fields;

FlashInfoRecord info{
    .versionMajor = fields.versionMajor,
    .versionMinor = fields.versionMinor,
    .date = fields.date,
    .options = &fields.options,
    .remainingWork = &fields.remainingBlocks,
    .model = fields.model,
    .failure = "",
};

void Describe(AsciiView model, unsigned version, AsciiView date) {
  constexpr unsigned kMinorRange = 100;
  CopyToField(fields.model, model);
  FormatAsciiV(fields.versionMajor, "%02d", MakeFormatArguments(version / kMinorRange));
  FormatAsciiV(fields.versionMinor, "%02d", MakeFormatArguments(version % kMinorRange));
  CopyToField(fields.date, date);
}

uint32_t Fail(const char* reason) {
  DebugPrint("flash: %a\n", reason);
  info.failure = reason;
  return 1;
}

bool IsThisBoard(AsciiView model) {
  const Buffer identity = ReadFirmwareSection(kBoardIdFile);
  return identity && Trim(AsAscii(identity)) == model && flash::FindActiveSlot();
}

// Empty unless the image holds a whole firmware volume that fits a slot.
ByteSpan PayloadOf(const Manifest& manifest) {
  const ByteSpan image = BytesAt(&manifest, manifest.capsule.totalSize);
  const ByteSpan payload = Slice(image, manifest.payloadOffset, manifest.payloadSize).value_or(ByteSpan());
  const auto volume = ByteReader(payload).Read<EFI_FIRMWARE_VOLUME_HEADER>();
  const bool fits = payload.size() <= flash::kSlotSize && payload.size() % flash::kBlockSize == 0;
  return fits && volume.Signature == EFI_FVH_SIGNATURE && volume.FvLength == payload.size() ? payload : ByteSpan();
}

uint32_t EFIAPI Verify(const void* image, FlashProgress, uint32_t) {
  const auto& manifest = *static_cast<const Manifest*>(image);
  if (LoadAt<EFI_GUID>(AsBytes(manifest)) != UpdateCapsuleHeader::kGuid) return Fail("The image has no header.");
  if (!IsThisBoard(FieldText(manifest.model))) return Fail("The image is for another board.");
  if (PayloadOf(manifest).empty()) return Fail("The image holds no usable firmware.");
  Describe(FieldText(manifest.model), manifest.version, FieldText(manifest.date));
  fields.remainingBlocks = manifest.payloadSize / flash::kBlockSize;
  return 0;
}

bool WriteSlot(size_t slot, ByteSpan payload, FlashProgress progress, uint32_t blocksPerReport) {
  for (size_t offset = 0; offset < payload.size(); offset += flash::kBlockSize) {
    if (!flash::RewriteBlock(flash::SlotAddress(slot) + offset, payload.subspan(offset, flash::kBlockSize)))
      return false;
    --fields.remainingBlocks;
    if (progress && blocksPerReport && fields.remainingBlocks % blocksPerReport == 0) progress();
  }
  return SameBytes(BytesAt(reinterpret_cast<const void*>(flash::SlotAddress(slot)), payload.size()), payload);
}

uint32_t EFIAPI Flash(const void* image, FlashProgress progress, uint32_t blocksPerReport) {
  if (const uint32_t refusal = Verify(image, progress, blocksPerReport)) return refusal;
  const flash::ActiveSlot active = *flash::FindActiveSlot();
  const size_t idle = (active.slot + 1) % flash::kSlotCount;
  DebugPrint("flash: writing slot %d\n", idle);

  if (!flash::RewriteBlock(flash::RecordAddress(idle), {})) return Fail("The flash could not be erased.");
  if (!WriteSlot(idle, PayloadOf(*static_cast<const Manifest*>(image)), progress, blocksPerReport)) {
    return Fail("The flash could not be written.");
  }
  const auto record = flash::SlotRecord::For(active.generation + 1);
  if (!flash::RewriteBlock(flash::RecordAddress(idle), AsBytes(record))) return Fail("The new firmware is not active.");
  DebugPrint("flash: slot %d is active\n", idle);
  return 0;
}

FlashProtocol protocol{0, &info, Flash, Verify};

}  // namespace

EFI_STATUS ImageMain() {
  Describe(settings::kBoardId, BiosVersion(), BiosDate());
  DebugPrint("flash: driver of version %d started\n", BiosVersion());
  return Install(gImageHandle, protocol);
}

}  // namespace orvo
