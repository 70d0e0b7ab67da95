#pragma once
// The immediate-mode GUI. Behaviours call its operations from onGui(); the runtime runs two
// passes every frame: the layout pass (before the per-frame steps, handling the frame's input
// events) and the drawing pass (after the timers, filling the draw list the renderer shows).
//
// Coordinates: the caller's rectangles are transformed by the GUI matrix (a pure scale, set
// with setMatrix; every behaviour's pass starts with the identity) and by the groups and
// scroll views around them (relative to their top-left corner, drawing clipped to them).
// Screen pixels have their origin at the top-left.
//
// Input: a press belongs to the topmost control under it in the last drawing pass; a button
// reports a click once, in the first pass of the frame of the release that draws it, when the
// release is over it. Buttons, boxes and scroll views take presses (so a box hides what lies
// under it); labels and textures do not. Disabled controls are drawn greyed and never click,
// but still take the presses that land on them.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "draw_list.h"
#include "font_atlas.h"
#include "gui_pointer.h"
#include "gui_skin.h"
#include "platform/core/module.h"
#include "text_layout.h"

namespace sw {

class Runtime;
class Behaviour;
class Gui;

// A platform layer drawn over every behaviour's GUI in both passes, with the same controls and
// input rules: for what outlives scenes, such as a full-screen advertisement. Each pass of it
// starts as a behaviour's does (identity matrix, enabled, default skin).
class GuiOverlay {
 public:
  virtual ~GuiOverlay() = default;
  // Shown as the object of its widgets in GUI trace records.
  virtual const char* overlayName() const = 0;
  virtual void onOverlayGui(Gui& gui) = 0;
};

class Gui : public Module {
 public:
  // Text height of styles that give none, in reference pixels.
  static constexpr float kDefaultFontSize = 20.0f;
  // Scroll bar thickness and wheel step, in the scroll view's own units.
  static constexpr float kScrollbarSize = 16.0f;
  static constexpr float kWheelStep = 40.0f;
  // Colour factor of disabled controls.
  static constexpr Vec4 kDisabledTint{0.55f, 0.55f, 0.55f, 0.6f};

  // Loads the font atlas the build baked into the runtime's asset folder (rasterising the fonts
  // only when it is missing or damaged, see FontAtlas::load); `drawn` false (headless) only
  // measures the glyphs and fills no draw list (the widgets are recorded all the same).
  explicit Gui(Runtime& runtime, bool drawn = true);
  // Nothing to release: the renderer owns the atlas's GPU copy.
  ~Gui() override;

  // --- module hooks ------------------------------------------------------------------------
  // Layout: takes the frame's input events. Drawing: starts a new draw list and hit list.
  void beginGuiPass(GuiPass pass) override;
  // Drawing: what was drawn becomes what the next frame's presses land on.
  void endGuiPass(GuiPass pass) override;
  // Identity matrix, enabled, default skin, no open groups, for each behaviour's pass.
  void beginGuiBehaviour(Behaviour& behaviour) override;
  // Forgets the old scene's controls and any press held on them.
  void checkScene(Scene& scene) override;
  void sceneLoaded(Scene& scene) override;

  // Overlays draw after every behaviour, in the order added, so they lie on top and take the
  // presses that land on them.
  void addOverlay(GuiOverlay& overlay);
  void removeOverlay(GuiOverlay& overlay);

  // --- state -------------------------------------------------------------------------------
  // The pass running now; inPass() is false outside onGui.
  GuiPass pass() const { return pass_; }
  bool inPass() const { return inPass_; }
  // Sets the GUI matrix to a pure scale (z is ignored).
  void setMatrix(Vec3 scale);
  // The screen most passes are laid out in, whatever the real screen's size.
  static constexpr Vec2 kReferenceSize{1280.0f, 800.0f};
  // Scales the pass so a rectangle of `reference` size covers the whole screen.
  void scaleToScreen(Vec2 reference = kReferenceSize);
  Vec3 matrix() const { return Vec3(scale_, 1.0f); }
  // Controls drawn after setEnabled(false) are greyed and ignore input, until set back.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // The running behaviour's GUI depth (lower draws on top); takes effect from the next pass.
  void setDepth(int depth);
  int depth() const;
  // The style set whose standard styles controls use when given none; null restores the
  // platform's default. Reset for every behaviour.
  void setSkin(const GuiSkin* skin) { skin_ = skin ? skin : &defaultSkin_; }
  const GuiSkin& skin() const { return *skin_; }
  // The platform's default style set.
  GuiSkin& defaultSkin() { return defaultSkin_; }

  // --- controls ----------------------------------------------------------------------------
  // Draws a texture stretched into the rectangle (nothing for a null texture). Textures and
  // labels only show: the check stays here, so the many that nothing shows (every layout pass,
  // a headless drawing pass) cost no call.
  void drawTexture(Rect rect, const Texture* texture) {
    if (texture && drawing() && shown())
      showTexture(rect, texture);
    else if (!inPass_)
      ready("drawTexture");
  }
  void drawTexture(Rect rect, const TexturePtr& texture) { drawTexture(rect, texture.get()); }
  // A text in the rectangle, in `style` (the skin's label style when null).
  void label(Rect rect, std::string_view text, const GuiStyle* style = nullptr) {
    if (drawing() && shown())
      showLabel(rect, text, style);
    else if (!inPass_)
      ready("label");
  }
  // A box with a text, in `style` (the skin's box style when null).
  void box(Rect rect, std::string_view text = {}, const GuiStyle* style = nullptr);
  // A button with a text or an image; true in the pass that handles its click.
  bool button(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
  bool button(Rect rect, const Texture* image, const GuiStyle* style = nullptr);
  bool button(Rect rect, const TexturePtr& image, const GuiStyle* style = nullptr) {
    return button(rect, image.get(), style);
  }
  // Until endGroup, rectangles are relative to `rect` and drawing is clipped to it.
  void beginGroup(Rect rect);
  void endGroup();
  // Shows `content` (in the view's own coordinates) through `viewport`, scrolled by `offset`.
  // Dragging the content, the scroll bars and the wheel move the offset; the new offset is
  // returned (clamped to the content) for the caller to pass in again. Inside, rectangles are
  // content coordinates. Close with endScrollView.
  Vec2 beginScrollView(Rect viewport, Vec2 offset, Rect content);
  void endScrollView();

  // Size a text takes in a style, padding included (reference pixels, unwrapped).
  Vec2 textSize(std::string_view text, const GuiStyle* style = nullptr) const;

  // --- output ------------------------------------------------------------------------------
  // The last drawing pass, in screen pixels (empty when not drawn).
  const DrawList& drawList() const { return drawList_; }
  // Every widget drawn in the last drawing pass: kind, rect (as given) and screen rect, text,
  // texture and style names, enabled flag, depth, and the object whose behaviour drew it.
  nlohmann::json traceWidgets() const;
  // Whether drawing passes keep those records (they do unless told otherwise): a host that
  // reads them only at given times turns them on for the frames before it reads.
  void setRecordingWidgets(bool on) { recording_ = on; }
  const FontAtlas& font() const { return font_; }
  // Passes begun since construction (two a frame).
  std::int64_t passCount() const { return passCount_; }

 private:
  enum class Kind { Texture, Label, Box, Button, Group, ScrollView };
  struct Frame {
    Vec2 origin;  // reference units, before the scale
    Rect clip;    // screen pixels
    bool scroll;
  };
  struct Widget {
    Kind kind;
    Rect rect;
    Rect screen;
    std::string text;
    std::string texture;
    std::string style;
    std::string object;
    std::string state;
    bool enabled;
    int depth;
  };
  bool ready(const char* what);
  Rect toScreen(Rect r) const;
  Rect clipped(Rect screen) const;
  ControlId controlId(Kind kind, const void* style, const void* content);
  // The id of a part of control `id` (a scroll view's tracks and thumbs).
  static ControlId partId(ControlId id, std::uint64_t part);
  // Whose controls are being drawn: the behaviour's or the overlay's.
  const void* owner() const {
    return behaviour_ ? static_cast<const void*>(behaviour_) : static_cast<const void*>(overlay_);
  }
  const GuiStyleState& stateLook(const GuiStyle& s, const GuiStyleState& state) const;
  bool hovered(ControlId id, Rect hit) const;
  bool pressedOn(ControlId id, Rect hit) const;
  bool takeClick(ControlId id, Rect hit);
  bool buttonControl(Rect rect, std::string_view text, const Texture* picture,
                     const GuiStyle* style);
  void showTexture(Rect rect, const Texture* texture);
  void showLabel(Rect rect, std::string_view text, const GuiStyle* style);
  void quad(Rect screen, Vec4 color, const Texture* texture, Vec2 uv0 = Vec2(0.0f),
            Vec2 uv1 = Vec2(1.0f));
  void background(Rect screen, const GuiStyleState& state);
  void text(Rect rect, std::string_view text, const GuiStyle& style, Vec4 color);
  void image(Rect rect, const Texture* texture, const GuiStyle& style);
  void record(Kind kind, Rect rect, Rect screen, std::string_view text, const Texture* texture,
              const GuiStyle* style, const char* state = "");
  void closeFrames();
  // Every behaviour's and overlay's pass starts from the same state.
  void startOwner();
  bool drawing() const { return inPass_ && pass_ == GuiPass::Drawing; }
  // What the drawing pass makes is used: drawn, or kept as widget records. A control that only
  // shows (a label, a texture) has nothing else to do.
  bool shown() const { return drawn_ || recording_; }

  Runtime& runtime_;
  const bool drawn_;
  FontAtlas font_;
  mutable TextLayout layout_;
  GuiSkin defaultSkin_;
  const GuiSkin* skin_ = &defaultSkin_;
  GuiPointer pointer_;
  DrawList drawList_;
  std::vector<Widget> widgets_;
  std::size_t widgetCount_ = 0;
  bool recording_ = true;
  std::vector<Frame> frames_;
  struct Seen {
    std::uint64_t signature;
    int count;
  };
  std::vector<Seen> seen_;

  GuiPass pass_ = GuiPass::Layout;
  bool inPass_ = false;
  Behaviour* behaviour_ = nullptr;
  std::vector<GuiOverlay*> overlays_;
  GuiOverlay* overlay_ = nullptr;
  Vec2 scale_{1.0f};
  bool enabled_ = true;
  Vec2 screen_{0.0f};
  std::int64_t passCount_ = 0;
  bool warnedOutside_ = false;
  bool warnedGroups_ = false;
};

}  // namespace sw
