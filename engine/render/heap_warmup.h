#pragma once

// Internal to engine/render: fresh heap pages faulted in off the main thread.

#include <cstddef>
#include <future>
#include <vector>

namespace pelloran {

/// A software renderer keeps its textures in our heap, and the first write to each fresh page
/// costs a page fault: about 0.6 ms a megabyte on the main thread, most of a first frame's
/// texture time on llvmpipe. A warm-up takes the bytes the coming textures need from the heap,
/// has worker threads fault them in while the rasters are read, and gives them back just before
/// the textures are made, so that their copies land in pages already mapped.
///
/// Only with glibc's allocator, whose thresholds it sets so that those bytes come from (and stay
/// in) the main heap; elsewhere it does nothing. Outside a warm-up, large blocks are mapped apart
/// and given back as soon as they are freed.
class HeapWarmup {
 public:
  HeapWarmup();
  ~HeapWarmup();
  HeapWarmup(const HeapWarmup&) = delete;
  HeapWarmup& operator=(const HeapWarmup&) = delete;

  /// Adds `bytes` to those taken and being faulted in. Called on the thread that will allocate
  /// the textures, whose heap the bytes must come from.
  void add(std::size_t bytes);
  /// Waits for the faulting and gives the bytes back to the heap, which keeps them mapped.
  void release();
  /// Once the textures are made: the heap goes back to glibc's defaults, and gives back what
  /// is left free.
  void settle();

 private:
  std::vector<char*> blocks;
  std::vector<std::future<void>> touching;
  std::future<void> trimming;
  std::size_t wanted = 0;
  bool warm = false;
};

}  // namespace pelloran
