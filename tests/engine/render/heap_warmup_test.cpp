#include "engine/render/heap_warmup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelloran {
namespace {

#if defined(__GLIBC__) && !defined(PELLORAN_SANITIZED_BUILD)

constexpr std::size_t kTextureBytes = 9u << 20;
constexpr long kTexturePages = static_cast<long>(kTextureBytes / 4096);

long minorFaultsOfThisThread() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Page faults taken on this thread while it fills a new allocation, as a texture upload does.
long faultsFilling(std::size_t bytes) {
  char* memory = static_cast<char*>(std::malloc(bytes));
  const long before = minorFaultsOfThisThread();
  std::memset(memory, 1, bytes);
  // Keeps the stores, which the compiler may otherwise drop as the memory is freed unread.
  asm volatile("" : : "r"(memory) : "memory");
  const long faults = minorFaultsOfThisThread() - before;
  std::free(memory);
  return faults;
}

TEST(HeapWarmupTest, MemoryTakenAfterAWarmUpIsAlreadyFaultedInAndASmallOneWarmsNothing) {
  HeapWarmup warmup;
  // Without a warm-up the thread that fills the memory faults each page in itself.
  EXPECT_GT(faultsFilling(kTextureBytes), kTexturePages / 2);

  warmup.add(kTextureBytes / 2);
  warmup.add(kTextureBytes * 2);
  warmup.release();
  EXPECT_LT(faultsFilling(kTextureBytes), kTexturePages / 10);
  EXPECT_LT(faultsFilling(kTextureBytes), kTexturePages / 10);
  warmup.settle();

  // Less than a block: nothing taken, so nothing for the main thread to wait for.
  warmup.add(1u << 20);
  warmup.release();
  warmup.settle();
  malloc_trim(0);  // the heap's free top goes, as it does once settle() has trimmed
  EXPECT_GT(faultsFilling(kTextureBytes), kTexturePages / 2);
}

#else

TEST(HeapWarmupTest, MemoryTakenAfterAWarmUpIsAlreadyFaultedInAndASmallOneWarmsNothing) {
  GTEST_SKIP() << "only glibc's own allocator keeps freed heap memory mapped";
}

#endif

}  // namespace
}  // namespace pelloran
