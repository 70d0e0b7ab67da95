#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frame_capture.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gui/gui.h"
#include "program_cache.h"
#include "shader_sources.h"
#include "sky_rows.h"

namespace sw {

namespace {

// Full-screen triangle for the sky, then a quad over -1..1 for the shadows.
constexpr float kShapes[] = {-1, -1, 3, -1, -1, 3, -1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
constexpr GLint kQuadFirst = 3;

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
      const float len = glm::length(Vec3(raw[i]));
      planes[i] = len > 0 ? raw[i] / len : raw[i];
    }
  }
  bool sees(Vec3 centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

float largestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void setUniform(GLint at, Vec3 v) {
  glUniform3f(at, v.x, v.y, v.z);
}
void setUniform(GLint at, Vec4 v) {
  glUniform4f(at, v.x, v.y, v.z, v.w);
}
void setUniform(GLint at, const Mat4& m) {
  glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]);
}

}  // namespace

// --- setup and the lost context --------------------------------------------------------------

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), cache_(runtime.log()) {
  ready_ = build();
  // Components already in a running scene (a renderer added late) join now.
  if (Scene* scene = runtime_.scene()) {
    for (const auto& o : scene->objects()) {
      if (!o->isLive()) continue;
      for (const auto& c : o->components()) {
        if (auto* m = dynamic_cast<MeshRenderer*>(c.get()); m && !m->renderer_) {
          m->active_ = o->activeInHierarchy();
          add(*m);
        } else if (auto* l = dynamic_cast<LineRenderer*>(c.get()); l && !l->renderer_) {
          l->active_ = o->activeInHierarchy();
          add(*l);
        }
      }
    }
  }
}

Renderer::~Renderer() {
  for (MeshRenderer* m : meshes_) m->renderer_ = nullptr;
  for (LineRenderer* l : lines_) l->renderer_ = nullptr;
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
  if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
  if (lineBuffer_) glDeleteBuffers(1, &lineBuffer_);
}

bool Renderer::buildPrograms() {
  std::string error;
  const bool counting = gl_.counting() != FragmentCount::Off;
  const std::string opaque = std::string(shaders::kMeshFragmentOpaque) + shaders::kMeshFragment;
  const std::string cutout = std::string(shaders::kMeshFragmentCutout) + shaders::kMeshFragment;
  const std::string untextured =
      std::string(shaders::kMeshFragmentUntextured) + shaders::kMeshFragment;
  // Beside the preferences: the per-user folder that outlives the run.
  const std::string& prefs = runtime_.prefs().path();
  const ProgramCache cache(prefs.empty()
                               ? std::string()
                               : (std::filesystem::path(prefs).parent_path() / "shaders").string(),
                           &runtime_.log());
  const auto make = [&](GlProgram& p, const char* name, const char* vs, const char* fs) {
    return p.build(name, vs, fs, error, &cache, counting);
  };
  if (!make(meshProgram_, "mesh", shaders::kMeshVertex, opaque.c_str()) ||
      !make(cutoutProgram_, "cut-out mesh", shaders::kMeshVertex, cutout.c_str()) ||
      !make(untexturedProgram_, "untextured mesh", shaders::kMeshVertex, untextured.c_str()) ||
      !make(skyProgram_, "sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !make(shadowProgram_, "shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
      !make(lineProgram_, "line", shaders::kLineVertex, shaders::kLineFragment) ||
      !gui_.init(error, &cache, counting) || !staticWorld_.init(error, &cache, counting)) {
    runtime_.log().error("The renderer cannot start, frames will only be cleared: " + error);
    return false;
  }
  const auto meshUniforms = [](const GlProgram& p) -> MeshUniforms {
    return {p.uniform("uModel"),       p.uniform("uViewProj"), p.uniform("uNormalMatrix"),
            p.uniform("uUvTransform"), p.uniform("uColor"),    p.uniform("uToLight"),
            p.uniform("uLightColor"),  p.uniform("uAmbient"),  p.uniform("uUnlit"),
            p.uniform("uAlphaCutoff"), p.uniform("uEye"),      p.uniform("uFog"),
            p.uniform("uFogColor"),    p.uniform("uTexture")};
  };
  mu_ = meshUniforms(meshProgram_);
  cutoutUniforms_ = meshUniforms(cutoutProgram_);
  untexturedUniforms_ = meshUniforms(untexturedProgram_);
  skyInverse_ = skyProgram_.uniform("uInverseViewProj");
  skyEye_ = skyProgram_.uniform("uEye");
  skyZenith_ = skyProgram_.uniform("uZenith");
  skyHorizon_ = skyProgram_.uniform("uHorizon");
  skyGround_ = skyProgram_.uniform("uGround");
  shadowViewProj_ = shadowProgram_.uniform("uViewProj");
  shadowShape_ = shadowProgram_.uniform("uShadow");
  shadowStrength_ = shadowProgram_.uniform("uStrength");
  lineViewProj_ = lineProgram_.uniform("uViewProj");
  return true;
}

bool Renderer::build() {
  if (!buildPrograms()) return false;
  gl_.setCounting(gl_.counting());
  cache_.init(gl_);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadBuffer_);
  gl_.bindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kShapes), kShapes, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineBuffer_);
  gl_.bindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  const auto stride = GLsizei(sizeof(LineVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));
  lineCapacity_ = 0;

  // Meshes are wound so that cross(b - a, c - a) is the outward normal; in the left-handed
  // view such a face turns clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LEQUAL);
  opaque_.reserve(512);
  cutout_.reserve(64);
  transparent_.reserve(128);
  cutoutTransparent_.reserve(32);
  shadowCasters_.reserve(8);
  lineVertices_.reserve(1200);
  return true;
}

void Renderer::contextLost() {
  cache_.forget();
  uploadsCounted_ = cache_.uploads();
  meshProgram_.forget();
  cutoutProgram_.forget();
  untexturedProgram_.forget();
  skyProgram_.forget();
  shadowProgram_.forget();
  lineProgram_.forget();
  gui_.forget();
  staticWorld_.forget();
  staticValid_ = false;
  damage_.forget();
  quadVao_ = quadBuffer_ = lineVao_ = lineBuffer_ = 0;
  ready_ = build();
  // What the next frame shows goes up as it draws; the rest at its end.
  uploadAtFrameEnd_ = ready_;
}

// --- what draws ------------------------------------------------------------------------------

void Renderer::add(MeshRenderer& m) {
  if (m.renderer_ == this) return;
  m.renderer_ = this;
  meshes_.push_back(&m);
}

void Renderer::remove(MeshRenderer& m) {
  if (m.renderer_ != this) return;
  m.renderer_ = nullptr;
  auto it = std::find(meshes_.begin(), meshes_.end(), &m);
  if (it == meshes_.end()) return;
  *it = meshes_.back();
  meshes_.pop_back();
}

void Renderer::add(LineRenderer& l) {
  if (l.renderer_ == this) return;
  l.renderer_ = this;
  lines_.push_back(&l);
}

void Renderer::remove(LineRenderer& l) {
  if (l.renderer_ != this) return;
  l.renderer_ = nullptr;
  auto it = std::find(lines_.begin(), lines_.end(), &l);
  if (it == lines_.end()) return;
  *it = lines_.back();
  lines_.pop_back();
}

// --- scene loads and uploads -----------------------------------------------------------------

void Renderer::textureLoadedAhead(const TexturePtr& texture) {
  if (ready_) cache_.texture(texture);
}

void Renderer::sceneLoaded(Scene&) {
  if (!ready_) return;
  cache_.sweep();
  // The target stays from the last scene when this one shows meshes too (a restart): made again,
  // the old one's memory went only once the new one was drawn from, both held at once.
  if (meshes_.empty() || !staticReuse_) staticWorld_.release();
  if (staticReuse_ && !meshes_.empty()) prepareStaticPicture();
  // The rest goes up at the end of the load frame, once the scene's starts have hidden what
  // this match never shows.
  uploadAtFrameEnd_ = true;
  cameraScene_ = nullptr;
}

void Renderer::uploadWhatTheSceneMayShow() {
  uploadAtFrameEnd_ = false;
  // The last scene's art that this one let go of (after its starts) goes before its own.
  cache_.sweep();
  // What is shown went up as the frame drew it.
  if (const Scene* scene = runtime_.scene())
    for (const auto& o : scene->templates())
      for (const auto& c : o->components())
        if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) {
          cache_.mesh(m->mesh);
          cache_.texture(m->material.texture, true);
        }
  // Pictures loaded by name (buttons, an advertisement), but not those only hidden meshes show.
  hiddenTextures_.clear();
  for (const MeshRenderer* m : meshes_) {
    if (m->shown()) continue;
    if (m->readyWhileHidden) {
      cache_.mesh(m->mesh);
      cache_.texture(m->material.texture, true);
    } else if (m->material.texture) {
      hiddenTextures_.push_back(m->material.texture.get());
    }
  }
  // A scene without meshes (the menu) takes them one a frame: its frames are cheap, and the
  // start waits for none of them.
  const bool spread = meshes_.empty();
  laterTextures_.clear();
  for (const auto& [name, t] : runtime_.resources().textures())
    if (t && !t->gpuId && !t->heldOnly() &&
        std::find(hiddenTextures_.begin(), hiddenTextures_.end(), t.get()) ==
            hiddenTextures_.end()) {
      if (spread)
        laterTextures_.push_back(t);
      else
        cache_.texture(t);
    }
}

void Renderer::uploadOneLater() {
  while (!laterTextures_.empty()) {
    const TexturePtr t = std::move(laterTextures_.back());
    laterTextures_.pop_back();
    if (t->gpuId) continue;
    cache_.texture(t);
    return;
  }
}

void Renderer::sceneUnloading(Scene&) {
  uploadAtFrameEnd_ = false;
  laterTextures_.clear();
  staticValid_ = false;
  settings_ = RenderSettings{};
  cameras_.clear();
  cameraScene_ = nullptr;
}

// --- cameras ---------------------------------------------------------------------------------

void Renderer::refreshCameras() {
  const Scene* scene = runtime_.scene();
  if (!scene) {
    cameras_.clear();
    cameraScene_ = nullptr;
    return;
  }
  const auto& objects = scene->objects();
  const std::uint64_t lastId = objects.empty() ? 0 : objects.back()->id();
  // Objects are only ever appended or removed: the count and the newest id tell a change.
  if (scene == cameraScene_ && objects.size() == cameraObjectCount_ && lastId == cameraLastId_)
    return;
  cameraScene_ = scene;
  cameraObjectCount_ = objects.size();
  cameraLastId_ = lastId;
  cameras_.clear();
  for (const auto& o : objects)
    for (const auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get())) cameras_.push_back({ObjectRef(o.get()), cam});
}

Camera* Renderer::mainCamera() {
  refreshCameras();
  MainCameraPick pick;
  for (const CameraEntry& e : cameras_)
    if (const SceneObject* o = e.object.get()) pick.offer(*o, *e.camera);
  return pick.camera();
}

const DrawList* Renderer::guiDrawList() const {
  const Gui* gui = runtime_.findModule<Gui>();
  return gui ? &gui->drawList() : nullptr;
}

// --- the frame -------------------------------------------------------------------------------

void Renderer::clearScreen(Vec4 color) {
  if (gl_.counting() != FragmentCount::Off) color = Vec4(0.0f);
  glClearColor(color.x, color.y, color.z, color.w);
  gl_.setDepthWrite(true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::render() {
  stats_ = {};
  gl_.resetCounters();
  const Vec2 screen = runtime_.screenSize();
  const int w = int(screen.x), h = int(screen.y);
  overKeptWorld_ = false;
  repaint_ = nullptr;
  if (w <= 0 || h <= 0) {
    damage_.forget();
    return;
  }
  glViewport(0, 0, w, h);
  gl_.setScissor(false);
  const bool counting = gl_.counting() != FragmentCount::Off;
  // The kept still world is put back without a clear: the counts start from zero.
  if (counting) clearScreen(Vec4(0.0f));
  Camera* camera = ready_ ? mainCamera() : nullptr;
  // Walled in, the sky is not drawn under the walls' top edges: a pixel there that no mesh
  // covers (a seam between two) shows the colour the whole sky has from 7 degrees under the
  // horizon down, not the camera's.
  const bool walled = settings_.sky && settings_.skyWalls.max.y > settings_.skyWalls.min.y;
  const Vec4 clear = !camera  ? Vec4(0.0f, 0.0f, 0.0f, 1.0f)
                     : walled ? Vec4(settings_.skyGround, 1.0f)
                              : camera->clearColor;
  if (!camera) {
    staticValid_ = false;
    viewStillFrames_ = 0;
    clearScreen(clear);
    if (!ready_) {
      damage_.forget();
      return;
    }
  } else {
    const Mat4 view = camera->viewMatrix();
    const View seen{camera->projectionMatrix(screen.x / screen.y) * view,
                    camera->object().position(),
                    clear,
                    w,
                    h,
                    settings_};
    const Mat4& viewProj = seen.viewProj;
    const Vec3 eye = seen.eye;
    const bool split = viewStill(seen) && staticReuse_ && staticWorld_.supported();
    collect(viewProj, eye, split);
    if (split) settleTransparents(seen);
    for (auto* list : {&opaque_, &cutout_, &staticOpaque_, &staticCutout_})
      std::sort(list->begin(), list->end(), nearFirst);
    for (auto* list :
         {&transparent_, &cutoutTransparent_, &staticTransparent_, &staticCutoutTransparent_})
      std::sort(list->begin(), list->end(), farFirst);
    // The static world is on the screen first (kept or drawn), or drawn with the rest.
    const bool staticShown = split && showStatic(seen);
    if (!staticShown) {
      drawTransparentsEachFrame();
      clearScreen(clear);
      drawItems(staticOpaque_, meshProgram_, mu_, viewProj, eye, false);
    }
    drawItems(opaque_, meshProgram_, mu_, viewProj, eye, false);
    if (!staticShown)
      drawItems(staticCutout_, cutoutProgram_, cutoutUniforms_, viewProj, eye, false);
    drawItems(cutout_, cutoutProgram_, cutoutUniforms_, viewProj, eye, false);
    if (settings_.sky && !staticShown) drawSky(viewProj, eye);
    drawShadows(viewProj);
    drawItems(transparent_, meshProgram_, mu_, viewProj, eye, true);
    drawItems(cutoutTransparent_, cutoutProgram_, cutoutUniforms_, viewProj, eye, true);
    drawLines(viewProj, eye);
  }
  if (const DrawList* list = guiDrawList()) paintGui(*list);
  if (overKeptWorld_ && redrawsOnlyDamage()) {
    damage_.keep();
    steadyLast_.swap(steadyNow_);
  } else {
    damage_.forget();
  }
  if (counting) stats_.fragmentsPerPixel = countedPerPixel(w, h);
  if (uploadAtFrameEnd_)
    uploadWhatTheSceneMayShow();
  else if (!laterTextures_.empty())
    uploadOneLater();
  // Counted from the last frame's end: a scene load's uploads belong to its first frame.
  stats_.uploads = cache_.uploads() - uploadsCounted_;
  uploadsCounted_ = cache_.uploads();
  stats_.stateChanges = gl_.changes();
  stats_.textureChanges = gl_.textureChanges();
  stats_.programChanges = gl_.programChanges();
}

void Renderer::countFragments(FragmentCount what) {
  if (!ready_ || what == gl_.counting()) return;
  gl_.setCounting(what);
  ready_ = buildPrograms();
  // The screen holds counts, not the picture.
  if (what == FragmentCount::Off) damage_.forget();
}

double Renderer::countedPerPixel(int width, int height) {
  const std::vector<std::uint8_t> rgba = FrameCapture::readPixels(width, height);
  double sum = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i];
  return sum / (double(width) * double(height));
}

// --- draws -----------------------------------------------------------------------------------

void Renderer::drawGui(const DrawList& list) {
  // Drawn outside a frame: the screen no longer shows what the frames left on it.
  damage_.forget();
  repaint_ = nullptr;
  paintGui(list);
}

void Renderer::paintGui(const DrawList& list) {
  if (!ready_) return;
  const int batches = gui_.draw(list, runtime_.screenSize(), cache_, gl_, repaint_);
  stats_.guiBatches += batches;
  stats_.drawCalls += batches;
}

void Renderer::drawSky(const Mat4& viewProj, Vec3 eye) {
  // Walled in, the rows under the walls' top edges are not even rasterised.
  const int w = int(runtime_.screenSize().x), h = int(runtime_.screenSize().y);
  const int from = lowestSkyRow(viewProj, eye, settings_.skyWalls, h);
  if (from >= h) return;
  gl_.useProgram(skyProgram_.id());
  // At the far plane: only where the depth is still the cleared 1.
  gl_.setDepthTest(true);
  gl_.setDepthWrite(false);
  gl_.setBlending(false);
  gl_.setCulling(false);
  gl_.bindVertexArray(quadVao_);
  setUniform(skyInverse_, glm::inverse(viewProj));
  setUniform(skyEye_, eye);
  setUniform(skyZenith_, settings_.skyZenith);
  setUniform(skyHorizon_, settings_.skyHorizon);
  setUniform(skyGround_, settings_.skyGround);
  if (from > 0) {
    gl_.setScissor(true);
    glScissor(0, from, w, h - from);
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (from > 0) gl_.setScissor(false);
  ++stats_.drawCalls;
}

void Renderer::collect(const Mat4& viewProj, Vec3 eye, bool split) {
  opaque_.clear();
  cutout_.clear();
  transparent_.clear();
  cutoutTransparent_.clear();
  staticOpaque_.clear();
  staticCutout_.clear();
  staticTransparent_.clear();
  staticCutoutTransparent_.clear();
  shadowCasters_.clear();
  const Frustum frustum(viewProj);
  for (MeshRenderer* m : meshes_) {
    if (!m->shown()) {
      // Shown again, it settles anew.
      m->stillFrames_ = 0;
      m->seenMesh_ = nullptr;
      continue;
    }
    const Mat4 world = m->object().worldMatrix();
    track(*m, world);
    const GpuMesh& gpu = cache_.mesh(m->mesh);
    if (gpu.indexCount == 0) continue;
    if (m->castsShadow) shadowCasters_.push_back(m);
    const Vec3 centre(world[3]);
    if (!frustum.sees(centre, m->mesh->boundingRadius() * largestScale(world))) {
      ++stats_.meshesCulled;
      continue;
    }
    const GLuint texture = cache_.texture(m->material.texture, true);
    const Material& mat = m->material;
    // Culling first (one flag), then texture, then mesh: the costly binds change least.
    const std::uint64_t key = (std::uint64_t(mat.doubleSided) << 63) |
                              (std::uint64_t(texture & 0xFFFFFFu) << 32) | std::uint64_t(gpu.vao);
    // A mesh round the eye (the stands, the pitch, a batch of lines over it) is put at its
    // radius: its faces lie about that far out, behind what is inside it, whatever the
    // distance to its middle says.
    const float distance =
        std::max(glm::length(centre - eye), m->mesh->boundingRadius() * largestScale(world));
    Item item{m, &gpu, texture, world, key, distance, std::ilogb(std::max(distance, 1.0f))};
    const bool cut = mat.alphaCutoff > 0.0f;
    const bool settled = split && m->stillFrames_ >= kSettleFrames;
    if (settled && mat.transparent)
      (cut ? staticCutoutTransparent_ : staticTransparent_).push_back(item);
    else if (settled)
      (cut ? staticCutout_ : staticOpaque_).push_back(item);
    else if (mat.transparent)
      (cut ? cutoutTransparent_ : transparent_).push_back(item);
    else
      (cut ? cutout_ : opaque_).push_back(item);
  }
}

void Renderer::drawItems(const std::vector<Item>& items, const GlProgram& program,
                         const MeshUniforms& mu, const Mat4& viewProj, Vec3 eye, bool transparent) {
  if (items.empty()) return;
  gl_.bindSampler(cache_.repeatSampler());
  gl_.setDepthTest(true);
  gl_.setDepthWrite(!transparent);
  gl_.setBlending(transparent);
  // A cut-out's alpha may come from its colour alone: it keeps its own program.
  const bool cutout = &program == &cutoutProgram_;
  const GlProgram* current = nullptr;
  for (const Item& it : items) {
    const bool untextured = !cutout && it.texture == cache_.white();
    const GlProgram& p = untextured ? untexturedProgram_ : program;
    const MeshUniforms& u = untextured ? untexturedUniforms_ : mu;
    if (&p != current) {
      current = &p;
      useMeshProgram(p, u, viewProj, eye);
    }
    const Material& mat = it.renderer->material;
    gl_.setCulling(!mat.doubleSided);
    // The untextured program samples nothing: whatever is bound stays.
    if (!untextured) gl_.bindTexture(it.texture);
    gl_.bindVertexArray(it.gpu->vao);
    setUniform(u.model, it.world);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.world)));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(u.uvTransform, mat.tiling.x, mat.tiling.y, mat.offset.x, mat.offset.y);
    setUniform(u.color, mat.color);
    glUniform1f(u.unlit, mat.unlit ? 1.0f : 0.0f);
    glUniform1f(u.alphaCutoff, mat.alphaCutoff);
    ++stats_.meshesDrawn;
    if (!it.steady || !repaint_) {
      glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      continue;
    }
    // Blended over itself it would darken: only where the picture went back under it.
    gl_.setScissor(true);
    for (const PixelRect& r : *repaint_) {
      if (!r.meets(it.screen)) continue;
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
    }
    gl_.setScissor(false);
  }
}

void Renderer::useMeshProgram(const GlProgram& program, const MeshUniforms& mu,
                              const Mat4& viewProj, Vec3 eye) {
  gl_.useProgram(program.id());
  setUniform(mu.viewProj, viewProj);
  setUniform(mu.toLight, -glm::normalize(settings_.lightDirection));
  setUniform(mu.lightColor, settings_.lightColor);
  setUniform(mu.ambient, settings_.ambientColor);
  setUniform(mu.eye, eye);
  glUniform3f(mu.fog, settings_.fogStart, settings_.fogEnd, settings_.fog ? 1.0f : 0.0f);
  setUniform(mu.fogColor, settings_.fogColor);
  glUniform1i(mu.texture, 0);
}

bool Renderer::shadowOf(const MeshRenderer& m, Vec4& shape, float& strength) const {
  if (settings_.shadowStrength <= 0 || settings_.shadowFadeHeight <= 0) return false;
  const Mat4 world = m.object().worldMatrix();
  const Vec3 centre(world[3]);
  const float radius = m.mesh->boundingRadius() * largestScale(world);
  // Height of the object's lowest point above the ground.
  const float height = centre.y - radius - settings_.shadowGroundHeight;
  if (height >= settings_.shadowFadeHeight || height < -2.0f * radius) return false;
  const float lift = std::clamp(height / settings_.shadowFadeHeight, 0.0f, 1.0f);
  // Higher up, the shadow grows softer and fainter.
  shape = Vec4(centre.x, settings_.shadowGroundHeight + 0.005f, centre.z,
               radius * settings_.shadowSpread * (1.0f + 0.5f * lift));
  strength = settings_.shadowStrength * (1.0f - lift);
  return true;
}

void Renderer::drawShadows(const Mat4& viewProj) {
  bool begun = false;
  Vec4 shape;
  float strength = 0;
  for (const MeshRenderer* m : shadowCasters_) {
    if (!shadowOf(*m, shape, strength)) continue;
    if (!begun) {
      begun = true;
      gl_.useProgram(shadowProgram_.id());
      gl_.bindVertexArray(quadVao_);
      gl_.setDepthTest(true);
      gl_.setDepthWrite(false);
      gl_.setCulling(false);
      gl_.setBlending(true);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -4.0f);
      setUniform(shadowViewProj_, viewProj);
    }
    setUniform(shadowShape_, shape);
    glUniform1f(shadowStrength_, strength);
    glDrawArrays(GL_TRIANGLES, kQuadFirst, 6);
    ++stats_.shadows;
    ++stats_.drawCalls;
  }
  if (begun) glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawLines(const Mat4& viewProj, Vec3 eye) {
  lineVertices_.clear();
  for (const LineRenderer* l : lines_) {
    if (!l->shown()) continue;
    l->appendRibbon(eye, lineVertices_);
    ++stats_.lines;
  }
  if (lineVertices_.empty()) return;
  gl_.useProgram(lineProgram_.id());
  gl_.bindVertexArray(lineVao_);
  gl_.setDepthTest(true);
  gl_.setDepthWrite(false);
  gl_.setCulling(false);
  gl_.setBlending(true);
  setUniform(lineViewProj_, viewProj);
  streamVertices(lineBuffer_, lineVertices_.data(), lineVertices_.size() * sizeof(LineVertex),
                 lineCapacity_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(lineVertices_.size()));
  ++stats_.drawCalls;
}

}  // namespace sw
