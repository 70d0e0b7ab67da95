#include "persistent_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sw {

void persistWrittenFiles() {
#ifdef __EMSCRIPTEN__
  // The page's start-up code (web/pre.js) mounted the folder and provides the copy.
  EM_ASM({
    if (Module["swervePersist"]) Module["swervePersist"]();
  });
#endif
}

}  // namespace sw
