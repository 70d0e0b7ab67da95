#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
long long gBytes = 0;

void* counted(std::size_t size) {
  ++gAllocations;
  gBytes += (long long)size;
  return std::malloc(size ? size : 1);
}
}  // namespace

long swtest::allocationCount() {
  return gAllocations;
}
long long swtest::allocatedBytes() {
  return gBytes;
}

// Every plain form is replaced, so each allocation is paired with its own release (the
// sanitizer checks the pairs).
void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
// The compiler takes these frees for releases of memory it thinks new allocated elsewhere.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
