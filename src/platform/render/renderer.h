#pragma once
// The GLES 3 renderer: each frame it draws the scene through the main camera (the active
// Camera with the highest depth), then the GUI draw list on top.
//
// Order of a frame: clear to the camera's colour; opaque meshes front to back (each pixel is
// shaded about once), then the cut-out ones (nets, round faces: the only ones that pay for a
// discard); the sky where nothing drew; blob shadows; transparent meshes back to front; lines;
// the GUI. Meshes outside the view are skipped.
// Added by the host only when there is a GL context; mesh and line renderers find it when
// they join the scene.

#include <cstdint>
#include <memory>
#include <vector>

#include "gl_program.h"
#include "gl_state.h"
#include "gpu_cache.h"
#include "gui_painter.h"
#include "line_renderer.h"
#include "mesh_renderer.h"
#include "platform/core/camera.h"
#include "platform/core/module.h"
#include "platform/core/scene_object.h"
#include "render_settings.h"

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

  // The camera the scene is drawn with; null when no active camera exists.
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
  };
  const Stats& stats() const { return stats_; }
  // Meshes and textures held on the GPU now.
  int uploadedMeshes() const { return cache_.meshCount(); }
  int uploadedTextures() const { return cache_.textureCount(); }

  // Draws a GUI draw list over what is in the framebuffer (render() does it with the GUI's).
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
    const MeshRenderer* renderer;
    const GpuMesh* gpu;
    GLuint texture;
    Mat4 world;
    std::uint64_t key;
    float distance;
    int band;  // octave of the distance
  };
  bool build();
  void refreshCameras();
  void collect(const Mat4& viewProj, Vec3 eye);
  void drawSky(const Mat4& viewProj, Vec3 eye);
  struct MeshUniforms {
    GLint model, viewProj, normalMatrix, uvTransform, color, toLight, lightColor, ambient, unlit,
        alphaCutoff, eye, fog, fogColor, texture;
  };
  void drawItems(const std::vector<Item>& items, const GlProgram& program, const MeshUniforms& u,
                 const Mat4& viewProj, Vec3 eye, bool transparent);
  void drawShadows(const Mat4& viewProj);
  void drawLines(const Mat4& viewProj, Vec3 eye);
  const DrawList* guiDrawList() const;

  Runtime& runtime_;
  RenderSettings settings_;
  GlState gl_;
  GpuCache cache_;
  GlProgram meshProgram_, cutoutProgram_, skyProgram_, shadowProgram_, lineProgram_;
  GuiPainter gui_;
  bool ready_ = false;

  MeshUniforms mu_{}, cutoutUniforms_{};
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
  std::vector<const MeshRenderer*> shadowCasters_;
  std::vector<LineVertex> lineVertices_;
  // What the scene may show later (templates' meshes, textures loaded by name), uploaded a
  // little each frame after the first instead of all at its load or when first drawn.
  struct Pending {
    MeshPtr mesh;
    TexturePtr texture;
    bool mipmaps;
  };
  std::vector<Pending> pending_;
  size_t knownTextures_ = 0;
  void queueLoadedTextures();
  void uploadPending();

  struct CameraEntry {
    ObjectRef object;
    Camera* camera;
  };
  std::vector<CameraEntry> cameras_;
  const Scene* cameraScene_ = nullptr;
  size_t cameraObjectCount_ = 0;
  std::uint64_t cameraLastId_ = 0;

  Stats stats_;
};

}  // namespace sw
