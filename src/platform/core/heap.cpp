#include "heap.h"

// Any C library header says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sw::heap {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Fixed thresholds (setting them ends glibc's own adjustment): a block of 256 KiB or more
  // is mapped alone. The heap's top is trimmed only when asked (returnFreePages): trimming
  // after every free made a frame's few blocks grow and shrink the heap each frame.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

void returnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sw::heap
