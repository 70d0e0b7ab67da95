#pragma once
// The GLES 3 renderer: each frame it draws the scene through the main camera (the active
// Camera with the highest depth), then the GUI draw list on top.
//
// Order of a frame: clear to the camera's colour; opaque meshes front to back (each pixel is
// shaded about once), then the cut-out ones (nets, round faces: the only ones that pay for a
// discard); the sky where nothing drew (walled in, only on the rows above the walls); blob shadows;
// transparent meshes back to front; lines; the GUI. Meshes outside the view are skipped.
//
// While the camera is still, the static world (opaque and cut-out meshes unchanged for
// kSettleFrames frames, and the sky) is drawn once, kept in an offscreen target and put back
// on the screen each frame (its depth only where something is drawn over it; on a screen that
// keeps its picture, both only where something changed); only what moves or changed is drawn
// over it. Any change to a mesh in that picture (pose, material, mesh,
// hidden, gone), to the camera, the screen size or the render settings draws it again. Added by the
// host only when there is a GL context; mesh and line renderers find it when they join the scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gl_program.h"
#include "gl_state.h"
#include "gpu_cache.h"
#include "gui_changes.h"
#include "gui_painter.h"
#include "line_renderer.h"
#include "mesh_renderer.h"
#include "platform/core/camera.h"
#include "platform/core/module.h"
#include "platform/core/scene_object.h"
#include "render_settings.h"
#include "screen_damage.h"
#include "screen_regions.h"
#include "static_world_cache.h"

namespace sw {

class Runtime;
struct DrawList;

class Renderer : public Module {
 public:
  // Builds the programs; needs the GL context current. On failure ready() is false, one error
  // is logged and frames only clear.
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;

  bool ready() const { return ready_; }
  // Lighting, sky, fog and shadows of the scene; back to defaults when a scene unloads.
  RenderSettings& settings() { return settings_; }

  // The camera the scene is drawn with, by sw::MainCameraPick's rule (as sw::findMainCamera);
  // null when no camera qualifies.
  Camera* mainCamera();

  // What the last frame cost.
  struct Stats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadows = 0;
    int lines = 0;
    int guiBatches = 0;
    int drawCalls = 0;
    int stateChanges = 0;  // GL state that really changed (programs, textures, buffers, flags)
    int textureChanges = 0;
    int programChanges = 0;
    int meshesReused = 0;          // shown from the static picture, not drawn this frame
    bool staticRedrawn = false;    // the static picture was drawn (again) this frame
    int uploads = 0;               // meshes and textures uploaded in this frame
    double repaintedShare = 0;     // of the screen, put back from the kept still world
    double fragmentsPerPixel = 0;  // counted (countFragments), over the screen's pixels
  };
  const Stats& stats() const { return stats_; }
  // Meshes and textures held on the GPU now.
  int uploadedMeshes() const { return cache_.meshCount(); }
  int uploadedTextures() const { return cache_.textureCount(); }
  std::size_t uploadedTextureBytes() const { return cache_.textureBytes(); }

  // Frames a mesh must stay unchanged before it joins the static picture: things that stop
  // for a moment do not cost a redraw each time.
  static constexpr int kSettleFrames = 8;
  // Reuse of the static world while the camera is still (on by default); off draws every
  // frame whole, as a reference, and keeps the picture for when it is on again.
  void setStaticReuse(bool on);
  // Whether the screen keeps its picture from one frame to the next (the host knows; off by
  // default). Then a frame over the kept still world redraws only what changed: what is drawn
  // over it this frame and what was in the last one. A multisampled screen is always drawn in
  // full.
  void setScreenKeepsPicture(bool keeps);
  // Redrawing only what changed where the screen allows it (on by default); off puts the whole
  // still world back each frame, as a reference.
  void setPartialRedraw(bool on);
  // Whether the offscreen target of the static world exists now (it costs a screen's worth of
  // colour and depth). Made when a scene that shows meshes loads, freed when it unloads.
  bool holdsStaticPicture() const { return staticWorld_.allocated(); }

  // Puts each frame's fragment count on the screen in place of its picture, and its mean in
  // stats().fragmentsPerPixel (a benchmark's measure; a pixel counts up to 255): the programs
  // are built again in their counting form. Off by default.
  void countFragments(FragmentCount what);

  // Draws a GUI draw list over what is in the framebuffer (render() does it with the GUI's);
  // the next frame is then drawn in full.
  void drawGui(const DrawList& list);
  // The GL context was lost (Android): uploads and programs are made again.
  void contextLost();

  // --- module hooks ------------------------------------------------------------------------
  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;
  void render() override;
  // Uploads it now, so the frame that first draws it does not.
  void textureLoadedAhead(const TexturePtr& texture) override;

 private:
  friend class MeshRenderer;
  friend class LineRenderer;
  void add(MeshRenderer& m);
  void remove(MeshRenderer& m);
  void add(LineRenderer& l);
  void remove(LineRenderer& l);

  struct Item {
    MeshRenderer* renderer;
    const GpuMesh* gpu;
    GLuint texture;
    Mat4 world;
    std::uint64_t key;
    float distance;
    int band;  // octave of the distance
    // A settled pane drawn each frame (it cannot join the picture): it changes nothing by
    // itself, so on a screen that keeps its picture it is drawn again only where something else
    // changed, inside `screen`.
    bool steady = false;
    PixelRect screen{};
  };
  // Opaque meshes front to back by octaves of distance, by state within one: nearer meshes
  // hide what is behind them before it is shaded, and neighbours still share their binds.
  static bool nearFirst(const Item& a, const Item& b) {
    return a.band != b.band ? a.band < b.band : a.key < b.key;
  }
  // Blended meshes back to front.
  static bool farFirst(const Item& a, const Item& b) { return a.distance > b.distance; }
  bool build();
  bool buildPrograms();
  // The mean of the fragment counts on the screen.
  static double countedPerPixel(int width, int height);
  void refreshCameras();
  // Sorts the shown meshes into the lists; with `split`, the settled opaque and cut-out ones
  // go to the static lists.
  void collect(const Mat4& viewProj, Vec3 eye, bool split);
  // Notes a mesh's state this frame; a change to one in the static picture invalidates it.
  void track(MeshRenderer& m, const Mat4& world);
  // Whether the view is the same as in the last frame (remembered for the next).
  struct View {
    Mat4 viewProj;
    Vec3 eye;
    Vec4 clear;
    int width, height;
    RenderSettings settings;
    bool operator==(const View&) const = default;
  };
  bool viewStill(const View& view);
  // Puts the static world on the screen: copied from its picture, or drawn and kept when it
  // changed. False when it is not there (the frame is then drawn whole).
  bool showStatic(const View& view);
  void clearScreen(Vec4 color);
  void drawSky(const Mat4& viewProj, Vec3 eye);
  struct MeshUniforms {
    GLint model, viewProj, normalMatrix, uvTransform, color, toLight, lightColor, ambient, unlit,
        alphaCutoff, eye, fog, fogColor, texture;
  };
  // Draws with `program`; an untextured item of the opaque program takes the untextured one.
  void drawItems(const std::vector<Item>& items, const GlProgram& program, const MeshUniforms& u,
                 const Mat4& viewProj, Vec3 eye, bool transparent);
  void useMeshProgram(const GlProgram& program, const MeshUniforms& u, const Mat4& viewProj,
                      Vec3 eye);
  void drawShadows(const Mat4& viewProj);
  // The blob shadow under `m` (centre x, height, centre z, half size) and its darkness; false
  // when it casts none now.
  bool shadowOf(const MeshRenderer& m, Vec4& shape, float& strength) const;
  // Calls f(world, boxMin, boxMax, steady) for everything drawn over the static picture this
  // frame (meshes, shadows, lines).
  template <class F>
  void forEachMovingBox(F&& f) const;
  // The screen regions where something is drawn over the kept picture this frame: only there
  // is its depth put back. Marks them, and the GUI's, as this frame's damage.
  void findDepthRegions(const View& view, bool redrawn);
  // Whether this frame may put back only the damaged part of the still world.
  bool redrawsOnlyDamage() const;
  void paintGui(const DrawList& list);
  // Leaves in the static lists the settled transparent meshes that can be part of the
  // picture this frame; the rest go to the lists drawn each frame.
  void settleTransparents(const View& view);
  // Moves every settled transparent mesh to the lists drawn each frame.
  void drawTransparentsEachFrame();
  void drawLines(const Mat4& viewProj, Vec3 eye);
  const DrawList* guiDrawList() const;

  Runtime& runtime_;
  RenderSettings settings_;
  GlState gl_;
  GpuCache cache_;
  GlProgram meshProgram_, cutoutProgram_, untexturedProgram_, skyProgram_, shadowProgram_,
      lineProgram_;
  GuiPainter gui_;
  bool ready_ = false;

  MeshUniforms mu_{}, cutoutUniforms_{}, untexturedUniforms_{};
  GLint skyInverse_ = -1, skyEye_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1;
  GLint shadowViewProj_ = -1, shadowShape_ = -1, shadowStrength_ = -1;
  GLint lineViewProj_ = -1;

  GLuint quadVao_ = 0,
         quadBuffer_ = 0;  // two triangles over -1..1 (sky uses the first three corners)
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  size_t lineCapacity_ = 0;

  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<Item> opaque_, cutout_, transparent_, cutoutTransparent_;
  std::vector<Item> staticOpaque_, staticCutout_, staticTransparent_, staticCutoutTransparent_;
  StaticWorldCache staticWorld_;
  ScreenRegions regions_;
  ScreenDamage damage_;
  bool screenKeepsPicture_ = false;
  bool partialRedraw_ = true;
  bool overKeptWorld_ = false;  // this frame is drawn over the still world on the screen
  // Where this frame puts the still world back and draws the GUI; null: everywhere.
  const std::vector<PixelRect>* repaint_ = nullptr;
  GuiChanges guiChanges_;
  std::vector<DrawCommand> guiChanged_;
  // The steady panes of this frame and the last: one that went, or came, changed its place.
  std::vector<std::pair<const MeshRenderer*, PixelRect>> steadyNow_, steadyLast_;
  void markSteadyChanges();
  bool staticReuse_ = true;
  bool staticValid_ = false;  // the target holds the static world of this view
  std::uint64_t staticGeneration_ = 0;
  size_t staticCount_ = 0;  // meshes in the picture
  struct Bounds {
    PixelRect rect;
    float nearDepth, farDepth;
  };
  struct Pane {
    Bounds bounds;
    bool joins;
  };
  std::vector<Bounds> movers_;
  std::vector<PixelRect> depthRegions_;
  std::vector<Pane> panes_;
  View lastView_{};
  int viewStillFrames_ = 0;
  std::vector<const MeshRenderer*> shadowCasters_;
  std::vector<LineVertex> lineVertices_;
  // Templates' meshes and textures loaded by name go up at the end of a scene's first frame
  // (and after a lost context), so no later frame uploads what the scene may show.
  bool uploadAtFrameEnd_ = false;
  std::vector<const Texture*> hiddenTextures_;
  std::vector<TexturePtr> laterTextures_;  // a scene without meshes: one a frame
  void uploadWhatTheSceneMayShow();
  void uploadOneLater();
  // Makes the static picture's target for a scene that shows meshes, and copies through it once.
  void prepareStaticPicture();

  struct CameraEntry {
    ObjectRef object;
    Camera* camera;
  };
  std::vector<CameraEntry> cameras_;
  const Scene* cameraScene_ = nullptr;
  size_t cameraObjectCount_ = 0;
  std::uint64_t cameraLastId_ = 0;

  Stats stats_;
  int uploadsCounted_ = 0;
};

}  // namespace sw
