#include "gui_changes.h"

#include <algorithm>

namespace sw {

bool GuiChanges::same(const Seen& old, const DrawCommand& now) {
  const DrawCommand& o = old.command;
  // The GL name too: a texture freed and another made in its place is another picture.
  return o.rect == now.rect && o.uv0 == now.uv0 && o.uv1 == now.uv1 && o.color == now.color &&
         o.texture == now.texture && o.clip == now.clip &&
         old.gpuId == (now.texture ? now.texture->gpuId : 0u) &&
         (!now.texture || now.texture->gpuId != 0);
}

void GuiChanges::compare(const DrawList& list, std::vector<DrawCommand>& changed) {
  changed.clear();
  const std::vector<DrawCommand>& now = list.commands;
  size_t i = 0;
  if (known_) {
    const size_t common = std::min(now.size(), last_.size());
    for (; i < common; ++i) {
      if (same(last_[i], now[i])) continue;
      // Commands added or taken away: the rest is compared with others than its own.
      if (last_.size() != now.size()) break;
      changed.push_back(last_[i].command);
      changed.push_back(now[i]);
    }
    for (size_t j = i; j < last_.size(); ++j) changed.push_back(last_[j].command);
  }
  for (size_t j = i; j < now.size(); ++j) changed.push_back(now[j]);
  last_.resize(now.size());
  for (size_t j = 0; j < now.size(); ++j)
    last_[j] = {now[j], now[j].texture ? now[j].texture->gpuId : 0u};
  known_ = true;
}

}  // namespace sw
