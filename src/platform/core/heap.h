#pragma once
// How the C library's heap gives memory back. Pictures, render targets and whole scenes come
// and go at scene loads; by default glibc keeps what they freed resident (and, once a large
// block was freed, serves the next large ones from the shared heap too), so resident memory
// only ever grows. Elsewhere (Android, the browser) both calls do nothing.

namespace sw::heap {

// Large blocks get pages of their own, returned to the system the moment they are freed.
// Call once, before the first scene.
void keepLargeBlocksApart();
// Returns the free pages inside the heap to the system: after a scene is let go of, and at
// the end of a load frame.
void returnFreePages();

}  // namespace sw::heap
