/*
 * Loads and decodes pictures on request and keeps them in three hash tables, keyed by path, by
 * GUID and by number. The getters choose a table and hand it a loader, which runs only when the
 * key is absent. A loader reports failure with an empty bitmap; that is answered with the shared
 * placeholder and not stored. The returned references point into this shared state, so they end
 * when an entry's picture is replaced or the caches are reset.
 */
#include "gui/images/image_cache.h"

#include <algorithm>
#include <memory>

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/files/file_stream.h"
#include "gui/images/image_decoder.h"
#include "gui/view/image_ref.h"
#include "uefi/board/image_provider.h"

// `new` cannot fail, so uthash never has a reason to end the program.
#define uthash_malloc(size) ::operator new(size)
#define uthash_free(block, size) ::operator delete(block)
#define uthash_fatal(message) __builtin_unreachable()
#include <uthash.h>

namespace orvo {
namespace {

constexpr size_t kMaxPathLength = 255;
constexpr AsciiView kPlaceholderFile = "invalid.png";

// Two animations follow one another, with 30 ids set aside for each.
constexpr uint16_t kFirstAnimationId = 2385;
constexpr uint16_t kIdsPerAnimation = 30;
constexpr uint16_t kAnimationCount = 2;
constexpr size_t kFramesPerAnimation = 28;

class ImageTable {
 public:
  // The cached image, or the one that `load` makes, or the placeholder.
  template <typename Loader>
  const Bitmap& Get(ByteSpan key, Loader load) {
    const Entry* entry = Find(key);
    return entry ? *entry->image : Put(key, load());
  }

  // An empty image changes nothing in the table: a picture stored earlier under the same key
  // stays, though this call returns the placeholder.
  const Bitmap& Put(ByteSpan key, Bitmap image) {
    if (image.IsEmpty()) return GetPlaceholderImage();
    Entry* entry = Find(key);
    if (!entry) {
      entry = new Entry{ToBytes(key)};
      // The hash keeps a pointer to the key bytes, not a copy. They must therefore be the entry's
      // own, filled in before this call and left unchanged while the entry is listed.
      HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
    }
    entry->image = std::make_unique<Bitmap>(std::move(image));
    return *entry->image;
  }

  bool IsEmpty() const { return !entries_; }

  void Clear() {
    Entry* entry = nullptr;
    Entry* next = nullptr;
    // HASH_ITER fetches the successor into `next` before the body runs, so the current entry may
    // be deleted. Removing the last one sets `entries_` back to null, which is what IsEmpty tests.
    HASH_ITER(hh, entries_, entry, next) {
      HASH_DEL(entries_, entry);
      delete entry;
    }
  }

 private:
  struct Entry {
    Bytes key;
    std::unique_ptr<Bitmap> image;
    UT_hash_handle hh;
  };

  Entry* Find(ByteSpan key) const {
    Entry* entry = nullptr;
    HASH_FIND(hh, entries_, key.data(), key.size(), entry);
    return entry;
  }

  Entry* entries_ = nullptr;
};

struct {
  ImageTable byPath;
  // Firmware files and images made from pixels share this table, so a picture put under a GUID
  // also answers GetImageByIdOrFile for that GUID with id 0.
  ImageTable byGuid;
  ImageTable byId;
  // No value means not tried yet. An empty bitmap means that both sources failed, and they are not
  // read again until the reset.
  std::optional<Bitmap> placeholder;
} gImages;

Bitmap LoadImageFromPath(AsciiView path) { return DecodeImage(ReadNamedFile(path)); }

Bitmap LoadImageFromFvFile(const EFI_GUID& file) { return DecodeImage(ReadFirmwareSection(file)); }

Bitmap LoadImageFromResource(const EFI_GUID& package, uint16_t id) {
  const auto* provider = Locate<ImageProviderProtocol>();
  if (!provider) return {};
  const void* data = nullptr;
  size_t size = 0;
  // Ids 2385 to 2444 are animation frames. Id 2420, for example, has offset 35, and 35 % 30 asks
  // for frame 5.
  const bool isFrame = id >= kFirstAnimationId && id < kFirstAnimationId + kAnimationCount * kIdsPerAnimation;
  const EFI_STATUS status = isFrame ? provider->GetFrame(&package, id, kFramesPerAnimation,
                                                         (id - kFirstAnimationId) % kIdsPerAnimation, &data, &size)
                                    : provider->GetImage(&package, id, &data, &size);
  if (status != EFI_SUCCESS || !data) return {};
  Bitmap image = DecodeImage(BytesAt(data, size));
  // The flag is set only for this one package, and there only for ids outside the list; the same
  // number in another package leaves it false.
  image.SetKeepsShape(package == kImagePackageGuid &&
                      std::ranges::find(kFillingImageIds, id) == std::end(kFillingImageIds));
  return image;
}

}  // namespace

const Bitmap& GetPlaceholderImage() {
  if (!gImages.placeholder) {
    // A stick that carries a file of this name must not show it wherever a picture of the board's fails.
    gImages.placeholder = DecodeImage(ReadOwnVolumeFile(kPlaceholderFile));
    if (gImages.placeholder->IsEmpty())
      gImages.placeholder = LoadImageFromResource(kImagePackageGuid, static_cast<uint16_t>(ImageId::Placeholder));
  }
  return *gImages.placeholder;
}

const Bitmap& GetImageByPath(AsciiView path) {
  if (path.empty() || path.size() > kMaxPathLength) return GetPlaceholderImage();
  return gImages.byPath.Get(ElementBytes(path), [&] { return LoadImageFromPath(path); });
}

const Bitmap& GetImageByIdOrFile(const EFI_GUID& guid, uint16_t id) {
  if (id == 0) return gImages.byGuid.Get(AsBytes(guid), [&] { return LoadImageFromFvFile(guid); });
  return gImages.byId.Get(AsBytes(id), [&] { return LoadImageFromResource(guid, id); });
}

const Bitmap& GetImageFromPixels(ByteSpan pixels, int width, int height, const EFI_GUID& key) {
  return gImages.byGuid.Put(AsBytes(key), pixels.empty() ? Bitmap() : Bitmap::FromBltPixels(pixels, width, height));
}

void ResetImageCacheState() {
  gImages.byPath.Clear();
  gImages.byGuid.Clear();
  gImages.byId.Clear();
  gImages.placeholder.reset();
}

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, ResetImageCacheState, [] {
                               return gImages.byPath.IsEmpty() && gImages.byGuid.IsEmpty() && gImages.byId.IsEmpty() &&
                                      !gImages.placeholder;
                             }};

}  // namespace orvo
