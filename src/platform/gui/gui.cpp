/*
 * Runs the GUI in passes: a Layout pass hands the frame's input events to the pointer, and a
 * Drawing pass empties and refills the draw list and the widget records. Within a pass each
 * behaviour, and after them each overlay, is an owner that starts with fresh scale, skin, enabled
 * state and control counts. Rectangles go through the innermost entry of frames_ for origin and
 * clip, so its first entry, the whole screen, must stay in place during a pass. Presses and clicks
 * are matched by control id, so a control has to get the same id in both passes.
 */
#include "gui.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "utf8.h"

namespace sw {

namespace {

// Folds `b` into `a` and scrambles the bits. The two play different parts, so the order in which
// values are chained counts; equal inputs give equal ids in every pass.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Rectangles that do not meet give size 0, never a negative one: x 0..10 and x 20..25 give x0 =
// 20, x1 = 10 and a width of 0.
Rect intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Padding larger than the rectangle leaves a size of 0, though the corner still moves by the left
// and top padding.
Rect padded(Rect r, const GuiPadding& p) {
  return {r.x + p.left, r.y + p.top, std::max(0.0f, r.w - p.left - p.right),
          std::max(0.0f, r.h - p.top - p.bottom)};
}

// Offset of a block of size `inner` inside `outer` for an anchor: column 0..2, row 0..2.
Vec2 anchored(TextAnchor a, Vec2 outer, Vec2 inner) {
  // Anchors count row by row from the top left: 5 is column 2, row 1, so right and middle. A block
  // larger than its area gets a negative offset: 140 centred in 100 starts at -20 and sticks out
  // equally on both sides.
  const int col = int(a) % 3, row = int(a) / 3;
  return {col == 0   ? 0.0f
          : col == 1 ? (outer.x - inner.x) * 0.5f
                     : outer.x - inner.x,
          row == 0   ? 0.0f
          : row == 1 ? (outer.y - inner.y) * 0.5f
                     : outer.y - inner.y};
}

// Indexed by the enum's value without a check, so the names must keep the order of Kind and `kind`
// must be 0 to 5.
const char* kindName(int kind) {
  static const char* names[] = {"texture", "label", "box", "button", "group", "scrollview"};
  return names[kind];
}

nlohmann::json rectJson(Rect r) {
  return nlohmann::json::array({r.x, r.y, r.w, r.h});
}

// Fed to the pointer when the runtime has no Input module.
const std::vector<InputEvent> kNoEvents;

}  // namespace

Gui::Gui(Runtime& runtime, bool drawn)
    : runtime_(runtime), drawn_(drawn), defaultSkin_(GuiSkin::makeDefault()) {
  // The atlas is read (or its fonts rasterised) here, once; no frame ever bakes text.
  font_.load(runtime_.resources().assetFolder(), runtime_.log(), drawn);
  // Frames that stay within these counts append without allocating.
  drawList_.commands.reserve(1024);
  widgets_.reserve(128);
  frames_.reserve(16);
  seen_.reserve(64);
}

Gui::~Gui() = default;

void Gui::checkScene(Scene& scene) {
  // Text is drawn with it in every scene; a damaged file is a broken install, not a missing extra.
  if (!font_.problem().empty()) scene.fail(font_.problem());
}

// --- passes -------------------------------------------------------------------------------

void Gui::beginGuiPass(GuiPass pass) {
  pass_ = pass;
  inPass_ = true;
  ++passCount_;
  screen_ = runtime_.screenSize();
  behaviour_ = nullptr;
  scale_ = Vec2(1.0f);
  enabled_ = true;
  skin_ = &defaultSkin_;
  seen_.clear();
  frames_.clear();
  // The base frame: no offset, clipped to the screen. Groups and scroll views go on top of it.
  frames_.push_back({Vec2(0.0f), Rect{0, 0, screen_.x, screen_.y}, false});
  if (pass == GuiPass::Layout) {
    const Input* input = runtime_.findModule<Input>();
    pointer_.beginFrame(input ? input->frameEvents() : kNoEvents, screen_.y);
  } else {
    drawList_.clear();
    // Only the count goes back to 0; the entries stay, so record() can reuse their strings.
    widgetCount_ = 0;
    pointer_.beginDrawing();
  }
}

// Overlays run after the behaviours, so their quads come later in the list and lie on top. Frames
// are closed before the owner changes, because the warning about an open group names the current
// owner; the call after the loop does this for the last one.
void Gui::endGuiPass(GuiPass pass) {
  for (GuiOverlay* o : overlays_) {
    closeFrames();
    behaviour_ = nullptr;
    overlay_ = o;
    startOwner();
    o->onOverlayGui(*this);
  }
  closeFrames();
  behaviour_ = nullptr;
  overlay_ = nullptr;
  inPass_ = false;
  if (pass == GuiPass::Drawing) pointer_.endDrawing();
}

void Gui::beginGuiBehaviour(Behaviour& behaviour) {
  closeFrames();
  behaviour_ = &behaviour;
  startOwner();
}

void Gui::startOwner() {
  // Whatever the one before left.
  scale_ = Vec2(1.0f);
  enabled_ = true;
  skin_ = &defaultSkin_;
  // Control counts start again for each owner, so a control added in one behaviour does not change
  // the ids in another.
  seen_.clear();
  frames_.resize(1);
}

// Adding an overlay twice has no effect. Only its address is kept, so it must be removed before it
// is destroyed, and not from within onOverlayGui(), while endGuiPass() walks the list.
void Gui::addOverlay(GuiOverlay& overlay) {
  if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
    overlays_.push_back(&overlay);
}

void Gui::removeOverlay(GuiOverlay& overlay) {
  std::erase(overlays_, &overlay);
}

void Gui::sceneLoaded(Scene&) {
  // Ids are made from owners' addresses, so those of the old scene mean nothing in the new one.
  pointer_.reset();
}

// Drops what the owner left open and warns once in the Gui's lifetime, not every frame. The resize
// can only shrink: before the first pass frames_ may be empty and stays so.
void Gui::closeFrames() {
  if (frames_.size() > 1 && !warnedGroups_) {
    warnedGroups_ = true;
    runtime_.log().warning(
        std::string("A GUI group or scroll view was left open in the GUI pass of '") +
        (behaviour_ ? behaviour_->object().name()
                    : std::string(overlay_ ? overlay_->overlayName() : "?")) +
        "'; close each beginGroup with endGroup and each beginScrollView with endScrollView");
  }
  frames_.resize(std::min<std::size_t>(frames_.size(), 1));
}

// Guards operations that need a pass. Each call outside one is refused, but only the first is
// logged.
bool Gui::ready(const char* what) {
  if (inPass_) return true;
  if (!warnedOutside_) {
    warnedOutside_ = true;
    runtime_.log().warning(std::string("GUI operation ") + what +
                           " called outside a GUI pass; call GUI operations from onGui()");
  }
  return false;
}

void Gui::setMatrix(Vec3 scale) {
  scale_ = Vec2(scale.x, scale.y);
}

// With a reference of 1280 x 720, a 1920 x 1080 screen gives a scale of 1.5 on both axes. The axes
// scale separately, so another aspect ratio stretches the GUI; neither side of the reference may
// be 0.
void Gui::scaleToScreen(Vec2 reference) {
  const Vec2 screen = runtime_.screenSize();
  setMatrix({screen.x / reference.x, screen.y / reference.y, 1.0f});
}

// Stored in the behaviour, so it lasts beyond the pass. An overlay has no depth to set and reads
// 0.
void Gui::setDepth(int depth) {
  if (behaviour_) behaviour_->guiDepth = depth;
}

int Gui::depth() const {
  return behaviour_ ? behaviour_->guiDepth : 0;
}

// --- geometry and input -------------------------------------------------------------------

Rect Gui::toScreen(Rect r) const {
  const Vec2 o = frames_.back().origin;
  // The origin is added before scaling, so frame origins are in GUI units while clips are in
  // screen pixels: origin 100, x 20 and scale 1.5 give 180.
  Rect s{(o.x + r.x) * scale_.x, (o.y + r.y) * scale_.y, r.w * scale_.x, r.h * scale_.y};
  // A negative size or scale is turned round to cover the same area: x 10 with width -4 becomes x
  // 6 with width 4.
  if (s.w < 0) s.x += s.w, s.w = -s.w;
  if (s.h < 0) s.y += s.h, s.h = -s.h;
  return s;
}

Rect Gui::clipped(Rect screen) const {
  return intersect(screen, frames_.back().clip);
}

ControlId Gui::partId(ControlId id, std::uint64_t part) {
  return mix(id, part);
}

ControlId Gui::controlId(Kind kind, const void* style, const void* content) {
  // Identity by kind, look and content plus the count of such controls so far in this
  // behaviour's pass: stable between passes even when other controls come and go.
  const std::uint64_t sig =
      mix(mix(std::uint64_t(kind), std::uint64_t(reinterpret_cast<std::uintptr_t>(style))),
          std::uint64_t(reinterpret_cast<std::uintptr_t>(content)));
  // The first control with a signature gets n = 0 and stores a count of 1; the next one gets n = 1
  // and raises it to 2.
  int n = 0;
  auto it =
      std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.signature == sig; });
  if (it == seen_.end())
    seen_.push_back({sig, 1});
  else
    n = it->count++;
  const ControlId id =
      mix(mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(owner())), sig), std::uint64_t(n));
  // kNoControl is reserved for "none", so a hash that lands on it is replaced.
  return id == kNoControl ? 1 : id;
}

// While the pointer is held, only the control that took the press can be hovered, so dragging off
// one button does not light up another. Where controls overlap, the one topAt() names wins.
bool Gui::hovered(ControlId id, Rect hit) const {
  if (!pointer_.present() || !hit.contains(pointer_.position())) return false;
  if (pointer_.pressed() && pointer_.pressOwner() != id) return false;
  const ControlId top = pointer_.topAt(pointer_.position());
  return top == id || top == kNoControl;
}

// Turns false when the held pointer leaves `hit` and true again when it comes back.
bool Gui::pressedOn(ControlId id, Rect hit) const {
  return pointer_.pressed() && pointer_.pressOwner() == id && hit.contains(pointer_.position());
}

// Looks for a release that belongs to this control. Each one is marked decided even when it gives
// no click (disabled, outside `hit`, or covered by another control), so a later call cannot count
// it. Several releases in one frame still give a single true.
bool Gui::takeClick(ControlId id, Rect hit) {
  bool clicked = false;
  for (GuiPointerEvent& e : pointer_.events()) {
    if (e.decided || e.owner != id) continue;
    if (e.type == GuiPointerEvent::Type::Cancel) e.decided = true;
    if (e.type != GuiPointerEvent::Type::Up) continue;
    e.decided = true;
    if (!enabled_ || !hit.contains(e.at)) continue;
    const ControlId top = pointer_.topAt(e.at);
    if (top == id || top == kNoControl) clicked = true;
  }
  return clicked;
}

// --- drawing ------------------------------------------------------------------------------

void Gui::quad(Rect screen, Vec4 color, const Texture* texture, Vec2 uv0, Vec2 uv1) {
  if (!drawing() || !drawn_) return;
  const Rect clip = frames_.back().clip;
  const Rect visible = intersect(screen, clip);
  // Quads wholly outside the clip are dropped; others keep their full rectangle and texture
  // coordinates, and the renderer cuts them by the clip stored with them.
  if (visible.w <= 0 || visible.h <= 0) return;
  if (!enabled_) color *= kDisabledTint;
  drawList_.commands.push_back({screen, uv0, uv1, color, texture, clip});
}

// A state with neither an image nor a visible fill falls back to the normal look.
const GuiStyleState& Gui::stateLook(const GuiStyle& s, const GuiStyleState& state) const {
  return state.background || state.fill.w > 0 ? state : s.normal;
}

void Gui::background(Rect screen, const GuiStyleState& state) {
  if (state.background)
    quad(screen, Vec4(1.0f), state.background.get());
  else if (state.fill.w > 0)
    quad(screen, state.fill, nullptr);
}

void Gui::text(Rect rect, std::string_view str, const GuiStyle& style, Vec4 color) {
  // Text is only quads: nothing to lay out when nothing is drawn.
  if (str.empty() || !font_.loaded() || !drawing() || !drawn_) return;
  const Rect area = padded(rect, style.padding);
  const bool bold = style.bold;
  // Scale from bake size to the wanted size: a font size of 24 gives 24 / 48 = 0.5.
  const float s = (style.fontSize > 0 ? style.fontSize : kDefaultFontSize) / FontAtlas::kBakePixels;
  const auto& lines = layout_.layout(font_, bold, s, str, style.wordWrap ? area.w : 0.0f);
  const float lineH = font_.lineHeight(bold) * s;
  const Vec2 block(layout_.width(), lineH * float(lines.size()));
  // The vertical anchor places the whole block once; the horizontal one is applied to each line by
  // its own width.
  const float top = area.y + anchored(style.alignment, Vec2(area.w, area.h), block).y;
  const Texture* atlas = &font_.texture();
  const bool shadowed = style.textShadow.w > 0.0f;
  // Pass 0 draws the shadow and pass 1 the text, so the text lies on top; without a shadow only
  // pass 1 runs.
  for (int pass = shadowed ? 0 : 1; pass < 2; ++pass) {
    const float offset = pass == 0 ? style.shadowOffset : 0.0f;
    // The shadow fades with the text: alpha 0.5 on both gives 0.25.
    const Vec4 ink = pass == 0 ? Vec4(Vec3(style.textShadow), style.textShadow.w * color.w) : color;
    float y = top + offset;
    for (const TextLine& line : lines) {
      float x = area.x + offset +
                anchored(style.alignment, Vec2(area.w, area.h), Vec2(line.width, block.y)).x;
      const float baseline = y + font_.ascent(bold) * s;
      for (std::size_t i = line.begin; i < line.end;) {
        const FontAtlas::Glyph& g = font_.glyph(bold, decodeUtf8(str, i));
        // A space has no box to draw but still moves the pen.
        if (g.x1 > g.x0) {
          const Rect gr{x + g.x0 * s, baseline + g.y0 * s, (g.x1 - g.x0) * s, (g.y1 - g.y0) * s};
          quad(toScreen(gr), ink, atlas, g.uv0, g.uv1);
        }
        x += g.advance * s;
      }
      y += lineH;
    }
  }
}

void Gui::image(Rect rect, const Texture* texture, const GuiStyle& style) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  // At its own size, shrunk to fit the padded area keeping its proportions.
  const Rect area = padded(rect, style.padding);
  const Vec2 size(float(texture->width), float(texture->height));
  // Never above 1, so small images are not enlarged: 200 x 100 in an area of 100 x 80 takes min(1,
  // 0.5, 0.8) = 0.5 and is drawn at 100 x 50.
  const float k = std::min({1.0f, area.w / size.x, area.h / size.y});
  const Vec2 drawn = size * k;
  const Vec2 at = Vec2(area.x, area.y) + anchored(style.alignment, Vec2(area.w, area.h), drawn);
  quad(toScreen({at.x, at.y, drawn.x, drawn.y}), Vec4(1.0f), texture);
}

void Gui::record(Kind kind, Rect rect, Rect screen, std::string_view text, const Texture* texture,
                 const GuiStyle* style, const char* state) {
  if (!drawing() || !recording_) return;
  // Grows only when a frame records more widgets than any before it. `state` must not be null,
  // unlike `texture` and `style`.
  if (widgetCount_ == widgets_.size()) widgets_.emplace_back();
  Widget& w = widgets_[widgetCount_++];
  w.kind = kind;
  w.rect = rect;
  w.screen = screen;
  // assign() keeps each string's storage from earlier frames.
  w.text.assign(text);
  w.texture.assign(texture ? texture->name : std::string_view());
  w.style.assign(style ? style->name : std::string_view());
  w.object.assign(behaviour_ ? std::string_view(behaviour_->object().name())
                  : overlay_ ? std::string_view(overlay_->overlayName())
                             : std::string_view());
  w.state.assign(state);
  w.enabled = enabled_;
  w.depth = depth();
}

// Measures without wrapping, in GUI units before scaling; a null style means the current skin's
// label. It shares layout_ with text(), so the lines and width of an earlier layout do not outlast
// this call.
Vec2 Gui::textSize(std::string_view str, const GuiStyle* style) const {
  const GuiStyle& s = style ? *style : skin_->label;
  const float k = (s.fontSize > 0 ? s.fontSize : kDefaultFontSize) / FontAtlas::kBakePixels;
  const auto& lines = layout_.layout(font_, s.bold, k, str, 0.0f);
  return {layout_.width() + s.padding.left + s.padding.right,
          font_.lineHeight(s.bold) * k * float(lines.size()) + s.padding.top + s.padding.bottom};
}

nlohmann::json Gui::traceWidgets() const {
  nlohmann::json out = nlohmann::json::array();
  // Entries from widgetCount_ on are left over from earlier frames and must not be reported.
  for (std::size_t i = 0; i < widgetCount_; ++i) {
    const Widget& w = widgets_[i];
    nlohmann::json j = {{"kind", kindName(int(w.kind))},
                        {"rect", rectJson(w.rect)},
                        {"screen", rectJson(w.screen)},
                        {"text", w.text},
                        {"texture", w.texture},
                        {"style", w.style},
                        {"enabled", w.enabled},
                        {"depth", w.depth},
                        {"object", w.object}};
    if (w.kind == Kind::Button) j["state"] = w.state;
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace sw
