#pragma once
// What changed in the GUI's draw list since the last frame: on a screen that keeps its picture,
// only those parts of the GUI are drawn again (with what lies under them). Commands are
// compared in order; from the first one added or taken away, every later one counts as changed,
// since what covers what may have changed.

#include <vector>

#include "platform/gui/draw_list.h"

namespace sw {

class GuiChanges {
 public:
  // Puts in `changed` each command that differs from the last frame's list, in its old and its
  // new place; `list` then becomes the last frame's. A command whose texture is not on the GPU
  // yet counts as changed.
  void compare(const DrawList& list, std::vector<DrawCommand>& changed);

 private:
  struct Seen {
    DrawCommand command;
    unsigned gpuId;
  };
  static bool same(const Seen& old, const DrawCommand& now);
  std::vector<Seen> last_;
  bool known_ = false;
};

}  // namespace sw
