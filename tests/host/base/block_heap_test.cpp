// The heap that malloc and operator new use in the firmware, over pages that the test hands out.
#include "runtime/block_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace orvo::test {
namespace {

// Hands out pages from the host's heap, so that ASan sees each run and each large block, and checks that no page call
// is made inside the heap's exclusion.
struct TestPages {
  static inline std::map<void*, size_t> outstanding;  // base to pages
  // Counts requests for pages, refused ones included, but not returns.
  static inline size_t pageCalls = 0;
  // Depth of the exclusion, which also serves as the token; zero outside it.
  static inline int excluded = 0;
  static inline bool refuse = false;
  // Limit on the pages outstanding at once, for a platform that runs short rather than one that
  // refuses everything.
  static inline size_t mostPages = SIZE_MAX;

  static void* AllocatePages(size_t count) {
    EXPECT_EQ(excluded, 0) << "a page call inside the exclusion";
    ++pageCalls;
    if (refuse || PagesOutstanding() + count > mostPages) return nullptr;
    // The size is a multiple of the alignment, as aligned_alloc requires.
    void* base = std::aligned_alloc(4096, count * 4096);
    outstanding[base] = count;
    return base;
  }
  static void FreePages(void* base, size_t count) {
    EXPECT_EQ(excluded, 0) << "a page call inside the exclusion";
    // Pages must go back as the whole range that was handed out. An unknown base makes at() throw.
    ASSERT_EQ(outstanding.at(base), count);
    outstanding.erase(base);
    std::free(base);
  }
  static int Exclude() { return ++excluded; }
  // Exclusions must end in the reverse order of their start: after two calls of Exclude, token 2
  // has to come back before token 1.
  static void Readmit(int token) {
    EXPECT_EQ(token, excluded);
    --excluded;
  }
  // Must not return. The reason goes to stderr, where EXPECT_DEATH looks for it.
  [[noreturn]] static void Fail(const char* reason) {
    std::fprintf(stderr, "%s\n", reason);
    std::abort();
  }

  static size_t PagesOutstanding() {
    size_t pages = 0;
    for (const auto& [base, count] : outstanding) pages += count;
    return pages;
  }
  // Frees what a test left behind directly, without the checks of FreePages, and clears the
  // counters and limits for the next test.
  static void Reset() {
    for (const auto& [base, count] : outstanding) std::free(base);
    outstanding.clear();
    pageCalls = 0;
    excluded = 0;
    refuse = false;
    mostPages = SIZE_MAX;
  }
};

using Heap = BlockHeap<TestPages>;

class BlockHeapTest : public testing::Test {
 protected:
  BlockHeapTest() { TestPages::Reset(); }
  // This body runs before the heap member is destroyed, so the heap's destructor must not touch
  // its pages.
  ~BlockHeapTest() override { TestPages::Reset(); }
  Heap heap;
};

// The sizes lie on both sides of likely boundaries. 104 and 65512, for example, are each 24 bytes
// below a power of two, and are followed by the size one larger.
constexpr size_t kSizes[] = {0,     1,     8,     9,     15,    16,    17,     24,     40,   100,
                             104,   105,   127,   128,   129,   200,   1000,   4095,   4096, 5000,
                             40000, 65511, 65512, 65513, 65536, 65537, 200000, 3145728};

// All blocks are filled before the first is checked, so that an overlap shows as a wrong count.
// Three rounds of 28 sizes make 84 blocks, few enough for each to have its own fill byte.
TEST_F(BlockHeapTest, EveryBlockIsAlignedHasItsRoomAndOverlapsNoOther) {
  std::vector<std::pair<uint8_t*, size_t>> blocks;
  for (int round = 0; round < 3; ++round) {
    for (const size_t size : kSizes) {
      auto* block = static_cast<uint8_t*>(heap.Allocate(size));
      ASSERT_NE(block, nullptr) << size;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
      EXPECT_GE(heap.Capacity(block), size);
      std::fill_n(block, size, static_cast<uint8_t>(blocks.size()));
      blocks.emplace_back(block, size);
    }
  }
  for (size_t index = 0; index < blocks.size(); ++index) {
    const auto [block, size] = blocks[index];
    EXPECT_EQ(std::count(block, block + size, static_cast<uint8_t>(index)), static_cast<ptrdiff_t>(size)) << size;
    heap.Free(block);
  }
}

TEST_F(BlockHeapTest, AFreedBlockServesTheNextRequestOfItsSizeUnfilledAndWithoutAPageCall) {
  for (const size_t size : {size_t{1}, size_t{100}, size_t{3000}, size_t{60000}}) {
    auto* first = static_cast<uint8_t*>(heap.Allocate(size));
    std::fill_n(first, size, 0x5C);
    heap.Free(first);
    const size_t calls = TestPages::pageCalls;
    // Asks for slightly less than was freed, 99 bytes after 100 and 2954 after 3000, as reuse must
    // not depend on the exact size.
    auto* again = static_cast<uint8_t*>(heap.Allocate(size - size / 64));
    EXPECT_EQ(again, first) << size;
    EXPECT_EQ(TestPages::pageCalls, calls) << size;
    // The free list's link takes the first word; the rest is as the last owner left it.
    EXPECT_TRUE(
        std::all_of(again + sizeof(void*), again + size - size / 64, [](uint8_t byte) { return byte == 0x5C; }));
    heap.Free(again);
  }
}

TEST_F(BlockHeapTest, SmallBlocksShareRunsOfPagesThatAreKept) {
  constexpr size_t kCount = 40000, kSize = 100;
  std::vector<void*> blocks(kCount);
  for (void*& block : blocks) block = heap.Allocate(kSize);
  const size_t runs = TestPages::pageCalls;
  // The bound allows 128 bytes for each block of 100, plus one run for the remainder.
  EXPECT_LE(runs, kCount * 128 / (Heap::kRunPages * Heap::kPageSize) + 1);
  EXPECT_EQ(heap.RunPages(), runs * Heap::kRunPages);
  for (void* block : blocks) heap.Free(block);
  // Freeing every small block gives no run back to the platform.
  EXPECT_EQ(TestPages::PagesOutstanding(), runs * Heap::kRunPages);
  for (void*& block : blocks) block = heap.Allocate(kSize);
  EXPECT_EQ(TestPages::pageCalls, runs) << "the freed blocks are used again";
  for (void* block : blocks) heap.Free(block);
}

TEST_F(BlockHeapTest, AFreedLargeBlockServesARequestOfAboutItsSizeAndTheKeptPagesAreBounded) {
  constexpr size_t kScreen = 1024 * 768 * 4;
  // Allocated first, so that its run is part of held and the later differences come from large
  // blocks alone.
  void* small = heap.Allocate(10);
  const size_t held = TestPages::PagesOutstanding();
  void* screen = heap.Allocate(kScreen);
  // The screen fills 768 pages exactly; the heap needs one more for its own data, so 769 are
  // taken.
  EXPECT_EQ(TestPages::PagesOutstanding(), held + kScreen / Heap::kPageSize + 1);
  heap.Free(screen);
  EXPECT_EQ(TestPages::PagesOutstanding(), held + kScreen / Heap::kPageSize + 1) << "kept";
  const size_t calls = TestPages::pageCalls;
  EXPECT_EQ(heap.Allocate(kScreen - 100000), screen);
  EXPECT_EQ(TestPages::pageCalls, calls);
  void* half = heap.Allocate(kScreen / 2);  // Too small for the kept block, which would waste half of itself.
  EXPECT_EQ(TestPages::pageCalls, calls + 1);
  heap.Free(half);
  heap.Free(screen);

  std::vector<void*> blocks;
  // All 40 blocks are in use at once, so none can reuse another. Together they take more than
  // 30000 pages, and freeing them tests the limit on what is kept.
  for (size_t count = 0; count < 40; ++count) blocks.push_back(heap.Allocate(kScreen + count * Heap::kPageSize));
  for (void* block : blocks) heap.Free(block);
  EXPECT_LE(TestPages::PagesOutstanding(), held + Heap::kMostKeptPages);
  heap.Free(small);
}

TEST_F(BlockHeapTest, KeptLargeBlocksGoBackWhenThePlatformRunsShort) {
  void* small = heap.Allocate(10);
  // Leaves room for 300 more pages. The block of 1 MiB takes 257 and stays kept after its release.
  // The next one needs 151, which fits only once the kept pages have gone back.
  TestPages::mostPages = TestPages::PagesOutstanding() + 300;
  void* large = heap.Allocate(1 << 20);
  heap.Free(large);
  void* smaller = heap.Allocate(600 * 1024);
  ASSERT_NE(smaller, nullptr);
  // The limit less 300 is what the small block holds; the rest is the 151 pages of the new block
  // alone.
  EXPECT_EQ(TestPages::PagesOutstanding(), TestPages::mostPages - 300 + 600 * 1024 / Heap::kPageSize + 1);
  heap.Free(smaller);
  heap.Free(small);
}

TEST_F(BlockHeapTest, ResizingKeepsTheContentsAndStaysInPlaceWhileTheBlockHasRoom) {
  struct Case {
    size_t from, to;
    bool inPlace;
  };
  // A block stays where it is as long as the new size fits its room, and shrinking does not move
  // it, not even from 300000 bytes to 20. The step from 70000 to 71000 stays within the same 18
  // pages.
  const Case cases[] = {{100, 104, true},     {100, 10, true},        {100, 200, false}, {60000, 65600, false},
                        {70000, 71000, true}, {70000, 300000, false}, {300000, 20, true}};
  for (const auto& [from, to, inPlace] : cases) {
    auto* block = static_cast<uint8_t*>(heap.Allocate(from));
    for (size_t at = 0; at < from; ++at) block[at] = static_cast<uint8_t>(at * 7);
    auto* resized = static_cast<uint8_t*>(heap.Resize(block, to));
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized == block, inPlace) << from << " to " << to;
    for (size_t at = 0; at < std::min(from, to); ++at) ASSERT_EQ(resized[at], static_cast<uint8_t>(at * 7));
    // The Free that follows would stop with "written past a block" if Resize had left the end mark
    // at the old size.
    std::fill_n(resized, to, 0xEE);  // All of the new size is the caller's, and only that.
    heap.Free(resized);
  }
  // Resizing a null pointer allocates.
  void* fresh = heap.Resize(nullptr, 50);
  EXPECT_GE(heap.Capacity(fresh), 50u);
  heap.Free(fresh);
}

TEST_F(BlockHeapTest, WithoutPagesAllocationFailsAndFreedBlocksStillServe) {
  // Leaves one freed block of this size behind, and a run with space to spare, before pages are
  // refused.
  void* kept = heap.Allocate(500);
  heap.Free(kept);
  TestPages::refuse = true;
  EXPECT_EQ(heap.Allocate(1 << 20), nullptr);
  std::vector<void*> blocks;
  // Large pieces go first and the smallest then use up what is left. Each loop ends only because
  // no new run can be had.
  for (const size_t size : {60000, 8}) {  // The rest of the run.
    while (void* block = heap.Allocate(size)) blocks.push_back(block);
  }
  // The freed block is still there, since requests of other sizes did not take it.
  EXPECT_EQ(heap.Allocate(500), kept);
  // A failed Resize must leave the old block valid, as it is resized again below once pages are
  // available.
  EXPECT_EQ(heap.Resize(kept, 1000), nullptr);
  TestPages::refuse = false;
  EXPECT_NE(heap.Resize(kept, 1000), nullptr);
  // Pages are available again, so this must fail by its size: adding the heap's own data to it
  // would overflow.
  EXPECT_EQ(heap.Allocate(SIZE_MAX - 8), nullptr);
  for (void* block : blocks) heap.Free(block);
}

TEST_F(BlockHeapTest, FreeingNothingDoesNothing) {
  heap.Free(nullptr);
  EXPECT_EQ(TestPages::pageCalls, 0u);
}

using BlockHeapDeathTest = BlockHeapTest;

// EXPECT_DEATH runs each misuse in a child process, so the parent's heap stays intact. The blocks
// are not freed here; their pages go back with the fixture's Reset.
TEST_F(BlockHeapDeathTest, MisuseStopsTheMachineWithItsReason) {
  struct Case {
    size_t size;
    void (*misuse)(Heap&, uint8_t*, size_t);
    const char* reason;
  };
  // The end mark begins right after the requested size, not after the rounded one: for 40 bytes,
  // writes at 40 and at 47 are both noticed. Resize checks it as Free does, and large blocks have
  // it too.
  const Case cases[] = {
      {40, [](Heap& heap, uint8_t* block, size_t) { heap.Free(block), heap.Free(block); }, "block freed twice"},
      {40, [](Heap& heap, uint8_t* block, size_t size) { block[size] = 0, heap.Free(block); }, "written past a block"},
      {40, [](Heap& heap, uint8_t* block, size_t size) { block[size + 7] = 1, heap.Free(block); },
       "written past a block"},
      {5000, [](Heap& heap, uint8_t* block, size_t size) { block[size] = 0, heap.Resize(block, 10); },
       "written past a block"},
      {200000, [](Heap& heap, uint8_t* block, size_t size) { block[size + 2] = 0, heap.Free(block); },
       "written past a block"},
      {40, [](Heap& heap, uint8_t* block, size_t) { heap.Free(block + 16); }, "freeing what is no block"},
      {40, [](Heap& heap, uint8_t* block, size_t) { heap.Free(block + 1); }, "freeing what is no block"},
  };
  for (const auto& [size, misuse, reason] : cases) {
    auto* block = static_cast<uint8_t*>(heap.Allocate(size));
    std::fill_n(block, size, 0);  // No header for the cases that free inside a block.
    EXPECT_DEATH(misuse(heap, block, size), reason);
  }
}

}  // namespace
}  // namespace orvo::test
