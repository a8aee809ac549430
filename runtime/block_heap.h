// A heap over runs of pages. Small blocks come in size classes, each with a list of the freed blocks of its size; a
// freed block waits there for the next request of its class and is neither filled nor handed back. A block larger than
// the largest class has pages of its own; freed, it is kept for a request of about its size (a frame's bitmaps come
// back in the same sizes), and the pages go back only when the kept ones pass a bound or the platform runs short.
//
// Each block starts with a header that tells whether it is in use, and ends in a canary just past the bytes asked
// for: freeing a block twice, freeing something that is no block, or writing past a block's end stops the machine.
//
// The platform supplies the pages and the exclusion: `Platform::AllocatePages(count)` (null when short),
// `Platform::FreePages(base, count)`, `Platform::Exclude()` returning a token for `Platform::Readmit(token)`, and a
// [[noreturn]] `Platform::Fail(reason)`. A page call is made outside the exclusion, since the firmware may run a
// notification function in it that allocates too.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvo {

template <typename Platform>
class BlockHeap {
 public:
  static constexpr size_t kAlignment = 16;  // What C promises for malloc.
  static constexpr size_t kPageSize = 4096;
  static constexpr size_t kRunPages = 512;  // 2 MiB a run: few page calls, little left over at a run's end.
  static constexpr size_t kLargestClass = 64 * 1024;
  static constexpr size_t kMostKeptPages = 16 * 1024 * 1024 / kPageSize;
  static constexpr size_t kMostKeptBlocks = 32;

  // 16-aligned, or null when the platform has no pages left.
  void* Allocate(size_t size) {
    if (size > kLargestClass - kFraming) return AllocateLarge(size);
    const size_t sizeClass = ClassOf(size + kFraming);
    const auto token = Platform::Exclude();
    Header* header = Take(sizeClass);
    Platform::Readmit(token);
    if (!header) header = TakeFromNewRun(sizeClass);
    return header ? Open(header, sizeClass, size) : nullptr;
  }

  void Free(void* block) {
    if (!block) return;
    Header* header = Check(block);
    header->state = kFreed;
    if (header->sizeClass & kLarge) return KeepLarge(header);
    const auto token = Platform::Exclude();
    FreeBlock* freed = reinterpret_cast<FreeBlock*>(header);
    freed->next = freeLists_[header->sizeClass];
    freeLists_[header->sizeClass] = freed;
    Platform::Readmit(token);
  }

  // The block itself when it has room for the new size, else a new block with the contents, or null.
  void* Resize(void* block, size_t size) {
    if (!block) return Allocate(size);
    Header* header = Check(block);
    if (size <= Capacity(*header)) {
      header->size = size;
      WriteCanary(*header);
      return block;
    }
    void* larger = Allocate(size);
    if (!larger) return nullptr;
    std::memcpy(larger, block, header->size);
    Free(block);
    return larger;
  }

  // The bytes that a caller may use in a block.
  size_t Capacity(void* block) { return Capacity(*Check(block)); }

  // Pages taken from the platform for small blocks. They are kept for the image's life.
  size_t RunPages() const { return runPages_; }

 private:
  static constexpr uint32_t kInUse = 0x6B6C4221;  // Tells blocks in use from freed ones and from stray pointers.
  static constexpr uint32_t kFreed = 0x65657246;
  static constexpr uint32_t kLarge = 1u << 31;  // With the count of the block's pages in the other bits.
  static constexpr uint64_t kCanary = 0xC0DEB10C5AFE7A11;

  struct alignas(kAlignment) Header {
    uint32_t state;
    uint32_t sizeClass;  // Or kLarge and the pages.
    uint64_t size;       // As asked for.
  };
  static_assert(sizeof(Header) == kAlignment);
  static constexpr size_t kFraming = sizeof(Header) + sizeof(kCanary);

  struct FreeBlock {
    Header header;
    FreeBlock* next;
  };

  // Classes step by 16 bytes up to 128, then by a quarter of the power of two below.
  static constexpr size_t kFineLimit = 128;
  static constexpr size_t kFineStep = 16;
  static constexpr size_t kFineClasses = kFineLimit / kFineStep;
  static constexpr size_t kStepsPerDoubling = 4;
  static constexpr unsigned kFineLimitLog = std::countr_zero(kFineLimit);

  static constexpr size_t ClassOf(size_t gross) {
    if (gross <= kFineLimit) return (gross + kFineStep - 1) / kFineStep - 1;
    const unsigned log = std::bit_width(gross - 1) - 1;  // 2^log < gross <= 2^(log + 1)
    const size_t step = size_t{1} << (log - 2);
    const size_t within = (gross - (size_t{1} << log) + step - 1) / step - 1;
    return kFineClasses + (log - kFineLimitLog) * kStepsPerDoubling + within;
  }

  static constexpr size_t SizeOf(size_t sizeClass) {
    if (sizeClass < kFineClasses) return (sizeClass + 1) * kFineStep;
    const size_t coarse = sizeClass - kFineClasses;
    const unsigned log = kFineLimitLog + coarse / kStepsPerDoubling;
    return (size_t{1} << log) + (coarse % kStepsPerDoubling + 1) * (size_t{1} << (log - 2));
  }

  static constexpr size_t kClassCount = ClassOf(kLargestClass) + 1;
  static_assert(SizeOf(kClassCount - 1) == kLargestClass);
  static_assert(ClassOf(kFineLimit + 1) == kFineClasses && SizeOf(kFineClasses) == kFineLimit + kFineLimit / 4);

  static size_t PagesFor(size_t size) { return (size + kFraming + kPageSize - 1) / kPageSize; }

  static size_t Capacity(const Header& header) {
    const size_t gross =
        header.sizeClass & kLarge ? (header.sizeClass & ~kLarge) * kPageSize : SizeOf(header.sizeClass);
    return gross - kFraming;
  }

  static uint8_t* CanaryOf(const Header& header) {
    return reinterpret_cast<uint8_t*>(const_cast<Header*>(&header) + 1) + header.size;
  }
  static void WriteCanary(const Header& header) { std::memcpy(CanaryOf(header), &kCanary, sizeof(kCanary)); }

  static Header* Check(void* block) {
    if (reinterpret_cast<uintptr_t>(block) % kAlignment != 0) Platform::Fail("heap: freeing what is no block");
    Header* header = static_cast<Header*>(block) - 1;
    if (header->state == kFreed) Platform::Fail("heap: block freed twice");
    if (header->state != kInUse) Platform::Fail("heap: freeing what is no block");
    if (std::memcmp(CanaryOf(*header), &kCanary, sizeof(kCanary)) != 0) Platform::Fail("heap: written past a block");
    return header;
  }

  static void* Open(Header* header, size_t sizeClass, size_t size) {
    *header = {.state = kInUse, .sizeClass = static_cast<uint32_t>(sizeClass), .size = size};
    WriteCanary(*header);
    return header + 1;
  }

  // Within the exclusion.
  Header* Take(size_t sizeClass) {
    if (FreeBlock* freed = freeLists_[sizeClass]) {
      freeLists_[sizeClass] = freed->next;
      return &freed->header;
    }
    const size_t gross = SizeOf(sizeClass);
    if (static_cast<size_t>(runEnd_ - runNext_) < gross) return nullptr;
    auto* header = reinterpret_cast<Header*>(runNext_);
    runNext_ += gross;
    return header;
  }

  // What the old run had left is not used again: at most one block of the largest class.
  Header* TakeFromNewRun(size_t sizeClass) {
    auto* run = static_cast<uint8_t*>(Platform::AllocatePages(kRunPages));
    if (!run) return nullptr;
    const auto token = Platform::Exclude();
    runPages_ += kRunPages;
    runNext_ = run;
    runEnd_ = run + kRunPages * kPageSize;
    Header* header = Take(sizeClass);
    Platform::Readmit(token);
    return header;
  }

  static size_t PagesOf(const Header& header) { return header.sizeClass & ~kLarge; }

  void* AllocateLarge(size_t size) {
    if (size >= size_t{kLarge} * kPageSize - kFraming) return nullptr;
    const size_t pages = PagesFor(size);
    const auto token = Platform::Exclude();
    Header* header = TakeKept(pages);
    Platform::Readmit(token);
    if (header) return Open(header, header->sizeClass, size);
    header = static_cast<Header*>(Platform::AllocatePages(pages));
    if (!header && ReleaseKept(0)) header = static_cast<Header*>(Platform::AllocatePages(pages));
    return header ? Open(header, kLarge | pages, size) : nullptr;
  }

  // Within the exclusion. The smallest kept block that is at most a quarter larger than asked for.
  Header* TakeKept(size_t pages) {
    size_t best = keptCount_;
    for (size_t index = 0; index < keptCount_; ++index) {
      const size_t offered = PagesOf(*kept_[index]);
      if (offered >= pages && offered <= pages + pages / 4 && (best == keptCount_ || offered < PagesOf(*kept_[best]))) {
        best = index;
      }
    }
    if (best == keptCount_) return nullptr;
    Header* header = kept_[best];
    kept_[best] = kept_[--keptCount_];
    keptPages_ -= PagesOf(*header);
    return header;
  }

  void KeepLarge(Header* header) {
    const auto token = Platform::Exclude();
    bool full = keptCount_ == kMostKeptBlocks;
    if (!full) {
      kept_[keptCount_++] = header;
      keptPages_ += PagesOf(*header);
    }
    Platform::Readmit(token);
    if (full) return Platform::FreePages(header, PagesOf(*header));
    ReleaseKept(kMostKeptPages);
  }

  // Gives kept blocks back, largest first, until no more than `most` pages are kept. True when it gave any.
  bool ReleaseKept(size_t most) {
    bool released = false;
    for (;;) {
      const auto token = Platform::Exclude();
      Header* largest = nullptr;
      if (keptPages_ > most) {
        size_t at = 0;
        for (size_t index = 1; index < keptCount_; ++index)
          at = PagesOf(*kept_[index]) > PagesOf(*kept_[at]) ? index : at;
        largest = kept_[at];
        kept_[at] = kept_[--keptCount_];
        keptPages_ -= PagesOf(*largest);
      }
      Platform::Readmit(token);
      if (!largest) return released;
      Platform::FreePages(largest, PagesOf(*largest));
      released = true;
    }
  }

  FreeBlock* freeLists_[kClassCount]{};
  uint8_t* runNext_ = nullptr;
  uint8_t* runEnd_ = nullptr;
  size_t runPages_ = 0;
  Header* kept_[kMostKeptBlocks]{};  // Freed large blocks.
  size_t keptCount_ = 0;
  size_t keptPages_ = 0;
};

}  // namespace orvo
