// Resolves the stubs of late_display_libraries.S: a library is opened at the first call of any
// of its functions, and stays open until exit. late_display_symbols.h (made by CMake) lists the
// libraries, LATE_LIBRARY(index, soname), and their functions, LATE_SYMBOL(library, function).

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct LateSymbol {
  int library;
  const char* name;
};

#define LATE_LIBRARY(index, soname)
#define LATE_SYMBOL(library, name) {library, #name},
constexpr LateSymbol kSymbols[] = {
#include "late_display_symbols.h"
};
#undef LATE_SYMBOL
#undef LATE_LIBRARY

#define LATE_LIBRARY(index, soname) soname,
#define LATE_SYMBOL(library, name)
constexpr const char* kLibraries[] = {
#include "late_display_symbols.h"
};
#undef LATE_SYMBOL
#undef LATE_LIBRARY

}  // namespace

extern "C" {

extern void* swLateSlots[];

__attribute__((visibility("hidden"))) void* swLateResolve(unsigned index) {
  static std::mutex mutex;
  static void* handles[std::size(kLibraries)] = {};
  const std::lock_guard<std::mutex> lock(mutex);
  const LateSymbol& symbol = kSymbols[index];
  void*& handle = handles[symbol.library];
  // Global, as a linked library would be: what loads later (SDL_mixer) finds it.
  if (!handle) handle = dlopen(kLibraries[symbol.library], RTLD_NOW | RTLD_GLOBAL);
  void* function = handle ? dlsym(handle, symbol.name) : nullptr;
  if (!function) {
    // What the dynamic linker would have said at start.
    std::fprintf(stderr, "cannot load %s from %s: %s\n", symbol.name, kLibraries[symbol.library],
                 dlerror());
    std::abort();
  }
  __atomic_store_n(&swLateSlots[index], function, __ATOMIC_RELEASE);
  return function;
}

}  // extern "C"
