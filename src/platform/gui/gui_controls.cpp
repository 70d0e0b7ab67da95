// The GUI's controls: textures, labels, boxes, buttons, groups and scroll views (the passes,
// geometry, input and drawing they build on are in gui.cpp).

#include <algorithm>

#include "gui.h"
#include "platform/core/runtime.h"

namespace sw {

// --- controls -----------------------------------------------------------------------------

void Gui::showTexture(Rect rect, const Texture* texture) {
  const Rect screen = toScreen(rect);
  quad(screen, Vec4(1.0f), texture);
  record(Kind::Texture, rect, screen, {}, texture, nullptr);
}

// Reached only in a drawing pass whose result is shown, because the inline label() has tested that
// already. No hit is registered, so a press on a label goes to whatever lies beneath it.
void Gui::showLabel(Rect rect, std::string_view str, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin_->label;
  const Rect screen = toScreen(rect);
  background(screen, s.normal);
  text(rect, str, s, s.normal.textColor);
  record(Kind::Label, rect, screen, str, nullptr, &s);
}

void Gui::box(Rect rect, std::string_view str, const GuiStyle* style) {
  // A box takes no clicks: only the drawing pass, where it hides what lies under it from the
  // presses, needs its identity (boxes are counted apart from other kinds, so leaving the
  // layout pass's uncounted moves no other control's).
  if (!ready("box") || !drawing()) return;
  const GuiStyle& s = style ? *style : skin_->box;
  const ControlId id = controlId(Kind::Box, &s, nullptr);
  const Rect screen = toScreen(rect);
  // What it hides from the presses; the rest only shows it.
  pointer_.addHit(id, clipped(screen), false);
  if (!shown()) return;
  background(screen, s.normal);
  text(rect, str, s, s.normal.textColor);
  record(Kind::Box, rect, screen, str, nullptr, &s);
}

bool Gui::button(Rect rect, std::string_view str, const GuiStyle* style) {
  return buttonControl(rect, str, nullptr, style);
}

bool Gui::button(Rect rect, const Texture* picture, const GuiStyle* style) {
  return buttonControl(rect, {}, picture, style);
}

// Runs in both passes: each one computes the id and asks for the click, while hit registration and
// looks belong to the drawing pass. Outside a pass it reports no click.
bool Gui::buttonControl(Rect rect, std::string_view str, const Texture* picture,
                        const GuiStyle* style) {
  if (!ready("button")) return false;
  const GuiStyle& s = style ? *style : skin_->button;
  // The caption is not part of what identifies the button, so a text that changes from frame to
  // frame does not by itself cost the button its held press.
  const ControlId id = controlId(Kind::Button, &s, picture);
  const Rect screen = toScreen(rect);
  const Rect hit = clipped(screen);
  const bool clicked = takeClick(id, hit);
  if (drawing()) {
    // What it hides from the presses; the rest only shows it.
    pointer_.addHit(id, hit, false);
    if (shown()) {
      const GuiStyleState* look = &s.normal;
      const char* state = "normal";
      // Pressed is tested before hovered, since a held button usually has the pointer over it as
      // well. A disabled button keeps the normal look as its starting point.
      if (enabled_ && pressedOn(id, hit))
        look = &s.active, state = "active";
      else if (enabled_ && hovered(id, hit))
        look = &s.hover, state = "hover";
      const GuiStyleState& shownLook = stateLook(s, *look);
      background(screen, shownLook);
      if (picture)
        image(rect, picture, s);
      else
        text(rect, str, s, shownLook.textColor);
      record(Kind::Button, rect, screen, str, picture, &s, state);
    }
  }
  return clicked;
}

void Gui::beginGroup(Rect rect) {
  if (!ready("beginGroup")) return;
  const Rect screen = toScreen(rect);
  record(Kind::Group, rect, screen, {}, nullptr, nullptr);
  const Frame& f = frames_.back();
  // The new frame is built completely before push_back may move the vector's storage, so f is read
  // only while it is valid; do not use f after this line.
  frames_.push_back({f.origin + Vec2(rect.x, rect.y), clipped(screen), false});
}

void Gui::endGroup() {
  if (!inPass_) return;
  // The bottom frame is never popped here, because the begin calls read frames_.back() without
  // checking for an empty stack.
  if (frames_.size() <= 1) {
    if (!warnedGroups_) {
      warnedGroups_ = true;
      runtime_.log().warning(
          "endGroup or endScrollView without a matching begin; the call is ignored");
    }
    return;
  }
  frames_.pop_back();
}

// Settles the bars and the offset first, applies input in the layout pass, draws in the drawing
// pass, and finally pushes the frame for the content. The steps before that push rely on toScreen
// still working in the surrounding frame. Outside a pass nothing is pushed and the offset comes
// back unchanged.
Vec2 Gui::beginScrollView(Rect viewport, Vec2 offset, Rect content) {
  if (!ready("beginScrollView")) return offset;
  const ControlId id = controlId(Kind::ScrollView, nullptr, nullptr);
  const ControlId vTrack = partId(id, 1), vThumb = partId(id, 2), hTrack = partId(id, 3),
                  hThumb = partId(id, 4);
  const float bar = kScrollbarSize;

  // Bars take room from the view; one bar can make the other necessary.
  float viewW = viewport.w, viewH = viewport.h;
  // For a 200 by 100 viewport and 190 by 150 content, the vertical bar is needed (150 > 100),
  // which leaves a width of 184, so the horizontal one is needed too (190 > 184). The view shrinks
  // to 184 by 84.
  bool needV = content.h > viewH;
  bool needH = content.w > (needV ? viewW - bar : viewW);
  // The reverse case: content 300 by 90 fits the height of 100 until the horizontal bar cuts it to
  // 84.
  if (needH && !needV) needV = content.h > viewH - bar;
  if (needV) viewW = std::max(0.0f, viewW - bar);
  if (needH) viewH = std::max(0.0f, viewH - bar);
  const Vec2 maxOffset(std::max(0.0f, content.w - viewW), std::max(0.0f, content.h - viewH));
  // Offsets are content coordinates, so the range starts at the content's own corner, which need
  // not be zero.
  const Vec2 minOffset(content.x, content.y);
  const auto clampOffset = [&] { offset = glm::clamp(offset, minOffset, minOffset + maxOffset); };
  clampOffset();

  const Rect vTrackRect{viewport.x + viewW, viewport.y, bar, viewH};
  const Rect hTrackRect{viewport.x, viewport.y + viewH, viewW, bar};
  // The thumb takes the share of the track that the view takes of the content: a view of 100 over
  // content of 400 gives 25. The lower limit is min(bar, viewH) because std::clamp requires it not
  // to exceed the upper one.
  const float vThumbLen =
      content.h > 0 ? std::clamp(viewH * viewH / content.h, std::min(bar, viewH), viewH) : viewH;
  const float hThumbLen =
      content.w > 0 ? std::clamp(viewW * viewW / content.w, std::min(bar, viewW), viewW) : viewW;
  // Reads offset by reference, so each call gives the thumb's place for the offset as it stands
  // then, including in the middle of the event loop.
  const auto vThumbRect = [&] {
    const float t = maxOffset.y > 0 ? (offset.y - minOffset.y) / maxOffset.y : 0.0f;
    return Rect{vTrackRect.x, vTrackRect.y + t * (viewH - vThumbLen), bar, vThumbLen};
  };
  const auto hThumbRect = [&] {
    const float t = maxOffset.x > 0 ? (offset.x - minOffset.x) / maxOffset.x : 0.0f;
    return Rect{hTrackRect.x + t * (viewW - hThumbLen), hTrackRect.y, hThumbLen, bar};
  };

  // Input is applied in the layout pass alone; the same events are still listed during the drawing
  // pass and would otherwise scroll twice.
  if (pass_ == GuiPass::Layout && enabled_) {
    for (GuiPointerEvent& e : pointer_.events()) {
      // Pointer events are in screen pixels, offsets in reference units.
      const Vec2 d = (e.at - e.from) / scale_;
      // A release can carry a last movement, so Up counts as a drag; Cancel moves nothing.
      const bool drag =
          e.type == GuiPointerEvent::Type::Move || e.type == GuiPointerEvent::Type::Up;
      if (e.type == GuiPointerEvent::Type::Wheel) {
        if (pointer_.wheelTargetAt(e.at) == id) offset += Vec2(e.wheel.x, -e.wheel.y) * kWheelStep;
      } else if (e.owner == id && drag) {
        // The content follows the finger.
        offset -= d;
      } else if (e.owner == vThumb && drag && viewH > vThumbLen) {
        // Thumb travel is scaled to offset range: with a view of 100 and content of 400 the thumb
        // has 75 to travel for an offset range of 300, so dragging it by 10 scrolls by 40. The
        // test above keeps the divisor positive.
        offset.y += d.y * maxOffset.y / (viewH - vThumbLen);
      } else if (e.owner == hThumb && drag && viewW > hThumbLen) {
        offset.x += d.x * maxOffset.x / (viewW - hThumbLen);
      } else if (e.owner == vTrack && e.type == GuiPointerEvent::Type::Down) {
        // A press beside the thumb pages by one view height, backwards when it lies above the
        // thumb's top edge and forwards otherwise.
        offset.y += (e.at.y < toScreen(vThumbRect()).y ? -1.0f : 1.0f) * viewH;
      } else if (e.owner == hTrack && e.type == GuiPointerEvent::Type::Down) {
        offset.x += (e.at.x < toScreen(hThumbRect()).x ? -1.0f : 1.0f) * viewW;
      }
      // Clamped after each event, so a drag past the end builds up no excess that a later event
      // must first undo.
      clampOffset();
    }
  }

  const Rect view{viewport.x, viewport.y, viewW, viewH};
  if (drawing()) {
    const Rect screen = toScreen(viewport);
    background(screen, skin_->scrollView.normal);
    // Registered before the bars and the content, so controls drawn inside the view win the press
    // and only the bare area drags it. This is also the one hit here that accepts the wheel.
    pointer_.addHit(id, clipped(toScreen(view)), true);
    const auto drawBar = [&](Rect track, Rect thumb, ControlId trackId, ControlId thumbId) {
      const Rect ts = toScreen(track), hs = toScreen(thumb);
      background(ts, skin_->scrollbar.normal);
      const GuiStyle& t = skin_->scrollbarThumb;
      const Rect thumbHit = clipped(hs);
      background(hs, stateLook(t, !enabled_                      ? t.normal
                                  : pressedOn(thumbId, thumbHit) ? t.active
                                  : hovered(thumbId, thumbHit)   ? t.hover
                                                                 : t.normal));
      pointer_.addHit(trackId, clipped(ts), false);
      // The thumb goes in after its track because the hit registered last is the topmost.
      pointer_.addHit(thumbId, thumbHit, false);
    };
    if (needV) drawBar(vTrackRect, vThumbRect(), vTrack, vThumb);
    if (needH) drawBar(hTrackRect, hThumbRect(), hTrack, hThumb);
    record(Kind::ScrollView, viewport, screen, {}, nullptr, &skin_->scrollView);
  }
  const Frame& f = frames_.back();
  const Rect clip = clipped(toScreen(view));
  // Subtracting the offset puts that content point at the viewport's corner: with the viewport at
  // y 20 and an offset of 50, content y 60 lands at 30. The clip leaves out the bars, so content
  // cannot cover them.
  frames_.push_back({f.origin + Vec2(viewport.x, viewport.y) - offset, clip, true});
  return offset;
}

// Groups and scroll views share one frame stack, so closing either is the same pop and the calls
// must nest.
void Gui::endScrollView() {
  endGroup();
}

}  // namespace sw
