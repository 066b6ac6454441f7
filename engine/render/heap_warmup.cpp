#include "engine/render/heap_warmup.h"

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelloran {

namespace {

#if defined(__GLIBC__)
// Blocks under glibc's largest mmap threshold come from the heap, and so do textures up to it
// (4096 × 2048); a block freed there stays mapped for the next allocation.
constexpr std::size_t kHeapThreshold = 32u << 20;
constexpr std::size_t kBlockBytes = 8u << 20;
// glibc's defaults: the heap's top is given back once this much of it is free, and larger
// allocations are mapped apart.
constexpr int kDefaultThreshold = 128 * 1024;

void touchPages(char* first, char* end) {
  const std::size_t page = static_cast<std::size_t>(std::max(4096L, sysconf(_SC_PAGESIZE)));
  // Volatile: stores into memory that is freed unread would otherwise be dropped.
  for (volatile char* p = first; p < end; p += page) *p = 0;
}
#endif

}  // namespace

HeapWarmup::HeapWarmup() {
#if defined(__GLIBC__)
  // Fixed, not glibc's sliding threshold: that rises to the size of the first large block freed,
  // after which rasters made on workers stay in the workers' heaps once freed, well over a
  // hundred megabytes at a first start in full HD.
  mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
#endif
}

HeapWarmup::~HeapWarmup() {
  release();
  settle();
  if (trimming.valid()) trimming.wait();
}

void HeapWarmup::add(std::size_t bytes) {
#if defined(__GLIBC__)
  // The renderer pads its rows and rows' count a little.
  wanted += bytes + bytes / 8;
  // A few new small sprites fault in quickly enough on their own.
  if (wanted < kBlockBytes) return;
  if (!warm) {
    if (trimming.valid()) trimming.wait();
    // While the warm-up lasts, large allocations (the textures') come from the heap, and freeing
    // its blocks must not hand the heap's top back.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapThreshold));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapThreshold * 4));
    warm = true;
  }
  while (blocks.size() * kBlockBytes < wanted) {
    char* block = static_cast<char*>(std::malloc(kBlockBytes));
    if (!block) return;
    blocks.push_back(block);
    touching.push_back(std::async(std::launch::async, touchPages, block, block + kBlockBytes));
  }
#else
  (void)bytes;
#endif
}

void HeapWarmup::release() {
  for (std::future<void>& t : touching) t.wait();
  touching.clear();
  // Last first, so that each block joins the free space above it.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  blocks.clear();
  wanted = 0;
}

void HeapWarmup::settle() {
#if defined(__GLIBC__)
  if (warm) {
    mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
    mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
    // What the textures left of the warm-up, and the rasters' pixels freed on the way, go back
    // off the main thread: trimming every arena takes over a millisecond.
    trimming = std::async(std::launch::async, [] { malloc_trim(0); });
  }
#endif
  warm = false;
}

}  // namespace pelloran
