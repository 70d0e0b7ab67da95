#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/gui/draw_list.h"
#include "renderer.h"

// The renderer's reuse of the still world: what is settled, when the kept picture is stale, and
// which transparent meshes may join it.

namespace sw {

bool Renderer::viewStill(const View& view) {
  if (view == lastView_) {
    viewStillFrames_ = std::min(viewStillFrames_ + 1, kSettleFrames);
  } else {
    lastView_ = view;
    viewStillFrames_ = 0;
    staticValid_ = false;
  }
  return viewStillFrames_ >= kSettleFrames;
}

void Renderer::track(MeshRenderer& m, const Mat4& world) {
  if (world == m.seenWorld_ && m.mesh.get() == m.seenMesh_ && m.material == m.seenMaterial_) {
    m.stillFrames_ = std::min(m.stillFrames_ + 1, kSettleFrames);
    return;
  }
  m.seenWorld_ = world;
  m.seenMesh_ = m.mesh.get();
  m.seenMaterial_ = m.material;
  m.stillFrames_ = 0;
}

void Renderer::setStaticReuse(bool on) {
  staticReuse_ = on;
}

void Renderer::setScreenKeepsPicture(bool keeps) {
  GLint samples = 0;
  if (keeps) glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  // A multisampled screen's samples need not survive its swap, only their resolved colour.
  screenKeepsPicture_ = keeps && samples == 0;
  damage_.forget();
}

void Renderer::setPartialRedraw(bool on) {
  partialRedraw_ = on;
  damage_.forget();
}

bool Renderer::redrawsOnlyDamage() const {
  return screenKeepsPicture_ && partialRedraw_;
}

void Renderer::prepareStaticPicture() {
  // The first copy into a target and the first draw back make llvmpipe build its copy and
  // shading routines and the target's memory (about 90 ms): here, in the load, instead of in
  // the first frame of play in which the camera holds still. What they copy is cleared by the
  // next frame.
  const int w = int(runtime_.screenSize().x), h = int(runtime_.screenSize().y);
  GLenum error = GL_NO_ERROR;
  gl_.setDepthWrite(true);  // some drivers mask a blit's depth as they mask drawing
  if (w <= 0 || h <= 0 || !staticWorld_.keepFromScreen(w, h, error)) return;
  const PixelRect whole{0, 0, w, h};
  staticWorld_.restore(w, h, gl_, quadVao_, {&whole, 1});
  staticValid_ = false;
}

bool Renderer::showStatic(const View& view) {
  const auto lists = {&staticOpaque_, &staticCutout_, &staticTransparent_,
                      &staticCutoutTransparent_};
  size_t count = 0;
  bool stale = !staticValid_;
  for (const auto* list : lists) {
    count += list->size();
    for (const Item& it : *list)
      stale = stale || it.renderer->drawnIntoStatic_ != staticGeneration_;
  }
  if (count == 0) return false;
  // Everything listed is in the picture; the same count means nothing else is (a mesh that
  // changed, hid or went has left the lists).
  stale = stale || count != staticCount_;
  // This frame's damage is known before anything is drawn, the redrawn picture's frame too.
  findDepthRegions(view, stale);
  if (stale) {
    clearScreen(view.clear);
    drawItems(staticOpaque_, meshProgram_, mu_, view.viewProj, view.eye, false);
    drawItems(staticCutout_, cutoutProgram_, cutoutUniforms_, view.viewProj, view.eye, false);
    if (settings_.sky) drawSky(view.viewProj, view.eye);
    drawItems(staticTransparent_, meshProgram_, mu_, view.viewProj, view.eye, true);
    drawItems(staticCutoutTransparent_, cutoutProgram_, cutoutUniforms_, view.viewProj, view.eye,
              true);
    ++staticGeneration_;
    for (const auto* list : lists)
      for (const Item& it : *list) it.renderer->drawnIntoStatic_ = staticGeneration_;
    staticCount_ = count;
    stats_.staticRedrawn = true;
    GLenum error = GL_NO_ERROR;
    gl_.setDepthWrite(true);
    staticValid_ = staticWorld_.keepFromScreen(view.width, view.height, error);
    if (error != GL_NO_ERROR)
      runtime_.log().warning("The still world cannot be kept offscreen (GL error " +
                             std::to_string(error) + "): every frame is drawn whole");
    overKeptWorld_ = staticValid_;
    return true;  // on the screen either way
  }
  // Past this share of the screen, rectangles would cost about what one triangle does.
  constexpr double kMostRepainted = 0.6;
  const std::vector<PixelRect>* repaint = nullptr;
  if (redrawsOnlyDamage() && damage_.lastKnown()) {
    const std::vector<PixelRect>& rects = damage_.rects();
    if (damage_.share() <= kMostRepainted) repaint = &rects;
  }
  repaint_ = repaint;
  if (!staticWorld_.restore(view.width, view.height, gl_, quadVao_, depthRegions_, repaint)) {
    repaint_ = nullptr;
    staticValid_ = false;
    return false;
  }
  stats_.meshesReused = int(count);
  stats_.repaintedShare = repaint ? damage_.share() : 1.0;
  overKeptWorld_ = true;
  return true;
}

void Renderer::findDepthRegions(const View& view, bool redrawn) {
  depthRegions_.clear();
  regions_.begin(view.viewProj, view.width, view.height);
  const bool damage = redrawsOnlyDamage();
  if (damage) {
    damage_.begin(view.width, view.height);
    // The GUI changes only where its commands do; what it shows is drawn anew in this frame
    // and needs nothing taken away in the next.
    if (const DrawList* list = guiDrawList()) {
      guiChanges_.compare(*list, guiChanged_);
      Vec4 a;
      for (const DrawCommand& c : guiChanged_) {
        if (!GuiPainter::drawnArea(c, a)) continue;
        // From the top-left to pixels from the bottom-left, a pixel over for the rounding.
        damage_.add({int(std::floor(a.x)) - 1, view.height - int(std::ceil(a.y + a.w)) - 1,
                     int(std::ceil(a.x + a.z)) + 1, view.height - int(std::floor(a.y)) + 1},
                    false);
      }
    }
    markSteadyChanges();
  }
  forEachMovingBox([&](const Mat4& world, Vec3 lo, Vec3 hi, bool steady) {
    PixelRect r;
    float nearDepth = 0, farDepth = 0;
    // Reaching behind the eye, it may show anywhere.
    if (!regions_.project(world, lo, hi, r, nearDepth, farDepth))
      r = {0, 0, view.width, view.height};
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    // Over the picture drawn, a steady pane tests the depth drawn; over the one put back, the
    // copy's, and its edge on the ground landed otherwise in a few pixels: the next frame draws
    // it once again.
    if (damage && (!steady || redrawn)) damage_.add(r);
    // Overlapping regions become one, so no pixel's depth is written twice.
    for (size_t i = 0; i < depthRegions_.size();) {
      const PixelRect& o = depthRegions_[i];
      if (!r.meets(o)) {
        ++i;
        continue;
      }
      r = {std::min(r.x0, o.x0), std::min(r.y0, o.y0), std::max(r.x1, o.x1), std::max(r.y1, o.y1)};
      depthRegions_[i] = depthRegions_.back();
      depthRegions_.pop_back();
      i = 0;
    }
    depthRegions_.push_back(r);
  });
}

void Renderer::markSteadyChanges() {
  steadyNow_.clear();
  for (const auto* list : {&transparent_, &cutoutTransparent_})
    for (const Item& it : *list)
      if (it.steady) steadyNow_.push_back({it.renderer, it.screen});
  const auto markMissing = [&](const auto& from, const auto& in) {
    for (const auto& s : from)
      if (std::find(in.begin(), in.end(), s) == in.end()) damage_.add(s.second, false);
  };
  markMissing(steadyLast_, steadyNow_);
  markMissing(steadyNow_, steadyLast_);
}

void Renderer::settleTransparents(const View& view) {
  if (staticTransparent_.empty() && staticCutoutTransparent_.empty()) return;
  regions_.begin(view.viewProj, view.width, view.height);
  const auto bounds = [&](const Mat4& world, Vec3 lo, Vec3 hi) {
    Bounds b;
    // Reaching behind the eye, it may be anywhere at any depth.
    if (!regions_.project(world, lo, hi, b.rect, b.nearDepth, b.farDepth))
      b = {{0, 0, view.width, view.height}, 0.0f, 1e30f};
    return b;
  };
  movers_.clear();
  forEachMovingBox(
      [&](const Mat4& world, Vec3 lo, Vec3 hi, bool) { movers_.push_back(bounds(world, lo, hi)); });
  panes_.clear();
  for (const auto* list : {&staticTransparent_, &staticCutoutTransparent_})
    for (const Item& it : *list)
      panes_.push_back(
          {bounds(it.world, it.renderer->mesh->boxMin(), it.renderer->mesh->boxMax()), true});
  // Blended into the picture, a pane would cover whatever is drawn after it behind it: it joins
  // only when everything drawn over the picture where it shows (what moves, the panes left
  // out) lies wholly in front of it.
  for (bool changed = true; changed;) {
    changed = false;
    for (Pane& p : panes_) {
      if (!p.joins) continue;
      const auto hides = [&](const Bounds& b) {
        return b.rect.meets(p.bounds.rect) && b.farDepth >= p.bounds.nearDepth;
      };
      bool hidden = std::any_of(movers_.begin(), movers_.end(), hides);
      for (const Pane& q : panes_) hidden = hidden || (!q.joins && hides(q.bounds));
      if (hidden) {
        p.joins = false;
        changed = true;
      }
    }
  }
  size_t k = 0;
  for (auto [list, eachFrame] : {std::pair{&staticTransparent_, &transparent_},
                                 std::pair{&staticCutoutTransparent_, &cutoutTransparent_}}) {
    size_t kept = 0;
    for (Item& it : *list) {
      const Pane& p = panes_[k++];
      if (p.joins) {
        (*list)[kept++] = it;
      } else {
        eachFrame->push_back(it);
        eachFrame->back().steady = true;
        eachFrame->back().screen = p.bounds.rect;
      }
    }
    list->resize(kept);
  }
}

void Renderer::drawTransparentsEachFrame() {
  for (auto [from, to] : {std::pair{&staticTransparent_, &transparent_},
                          std::pair{&staticCutoutTransparent_, &cutoutTransparent_}}) {
    if (from->empty()) continue;
    to->insert(to->end(), from->begin(), from->end());
    from->clear();
    std::sort(to->begin(), to->end(), farFirst);
  }
}

template <class F>
void Renderer::forEachMovingBox(F&& f) const {
  for (const auto* list : {&opaque_, &cutout_, &transparent_, &cutoutTransparent_})
    for (const Item& it : *list)
      f(it.world, it.renderer->mesh->boxMin(), it.renderer->mesh->boxMax(), it.steady);
  Vec4 shape;
  float strength = 0;
  for (const MeshRenderer* m : shadowCasters_)
    if (shadowOf(*m, shape, strength))
      f(Mat4(1.0f), Vec3(shape.x - shape.w, shape.y, shape.z - shape.w),
        Vec3(shape.x + shape.w, shape.y, shape.z + shape.w), false);
  for (const LineRenderer* l : lines_) {
    if (!l->shown()) continue;
    const auto points = l->positions();
    Vec3 lo = points.front(), hi = lo;
    for (Vec3 p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const Vec3 margin(std::max(l->startWidth, l->endWidth));
    f(Mat4(1.0f), lo - margin, hi + margin, false);
  }
}

}  // namespace sw
