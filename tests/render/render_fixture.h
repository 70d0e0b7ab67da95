#pragma once
// A real runtime with a real offscreen GL ES context (SDL's offscreen driver over EGL) and the
// renderer, at a small size so frames are cheap on a CPU rasteriser.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/host/offscreen_backend.h"
#include "platform/render/frame_capture.h"
#include "platform/render/renderer.h"

namespace swtest {

struct Rgb {
  int r, g, b;
};

class OffscreenTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 100;
  // The name the backend is opened with.
  static constexpr const char* kAppName = "Render Test";

  // Scene helpers, usable from scene builders.
  static sw::Camera& addCamera(sw::Scene& s, float pitch = 8.0f);
  static sw::SceneObject& addMesh(sw::Scene& s, const std::string& name, sw::MeshPtr mesh,
                                  sw::Vec4 color, sw::Vec3 position,
                                  sw::Vec3 scale = sw::Vec3(1.0f));

 protected:
  void SetUp() override {
    runtime = std::make_unique<sw::Runtime>();
    runtime->log().setEcho(false);
    runtime->trace().captureInMemory(true);
    sw::HostOptions options;
    options.kind = sw::HostKind::Offscreen;
    options.size = {float(kWidth), float(kHeight)};
    options.samples = samples;
    backend = std::make_unique<sw::OffscreenBackend>();
    ASSERT_TRUE(backend->open(*runtime, options, kAppName)) << lastError();
    runtime->setScreenSize(backend->drawableSize());
    renderer = &runtime->addModule<sw::Renderer>(*runtime);
    ASSERT_TRUE(renderer->ready()) << lastError();
    // As the backend's own renderer is told.
    renderer->setScreenKeepsPicture(backend->keepsPicture());
  }

  void TearDown() override {
    // GL objects go while their context is still there.
    runtime.reset();
    backend.reset();
  }

  // Loads a scene built by `build` and renders its first frame.
  void show(std::function<void(sw::Scene&)> build) {
    runtime->registerScene("test", [build](sw::Scene& s) { build(s); });
    runtime->loadScene("test");
    frame();
  }
  // One frame; whatever it drew, it left GL without an error.
  void frame() {
    runtime->frame(1.0f / 60.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  // The screen as shown; a multisampled one is resolved first, as its swap does (Mesa reads one
  // sample a pixel from a multisampled screen).
  std::vector<std::uint8_t> pixels() const {
    if (samples == 0) return sw::FrameCapture::readPixels(kWidth, kHeight);
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    auto rgba = sw::FrameCapture::readPixels(kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    return rgba;
  }
  // Pixel at (x, y) counted from the top-left.
  Rgb at(int x, int y) const {
    const auto p = pixels();
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
  }
  // Pixel where a world point shows, through the main camera.
  Rgb atWorld(sw::Vec3 world) {
    const sw::Vec3 s = renderer->mainCamera()->worldToScreenPoint(world, runtime->screenSize());
    return at(int(s.x), kHeight - 1 - int(s.y));
  }

  std::string lastError() const {
    for (auto it = runtime->trace().records().rbegin(); it != runtime->trace().records().rend();
         ++it)
      if ((*it)["kind"] == "error") return (*it)["text"];
    return "";
  }
  int countLogs(const std::string& needle) const {
    int n = 0;
    for (const auto& r : runtime->trace().records())
      if (r.contains("text") && r["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
  }

  // Multisampling of the screen, set before SetUp (none by default: exact pictures).
  int samples = 0;
  std::unique_ptr<sw::Runtime> runtime;
  std::unique_ptr<sw::OffscreenBackend> backend;
  sw::Renderer* renderer = nullptr;
};

// A camera 2 m up, 6 m behind the origin, looking along +z and tilted down by `pitch` degrees.
inline sw::Camera& OffscreenTest::addCamera(sw::Scene& s, float pitch) {
  auto& o = s.create("Camera");
  o.setPosition({0.0f, 2.0f, -6.0f});
  o.setRotation(sw::eulerDegrees(pitch, 0.0f, 0.0f));
  return o.add<sw::Camera>();
}

inline sw::SceneObject& OffscreenTest::addMesh(sw::Scene& s, const std::string& name,
                                               sw::MeshPtr mesh, sw::Vec4 color, sw::Vec3 position,
                                               sw::Vec3 scale) {
  auto& o = s.create(name);
  o.setPosition(position);
  o.setLocalScale(scale);
  sw::Material m;
  m.color = color;
  o.add<sw::MeshRenderer>(std::move(mesh), m);
  return o;
}

inline bool reddish(Rgb c) {
  return c.r > 100 && c.r > c.g * 2 && c.r > c.b * 2;
}
inline bool bluish(Rgb c) {
  return c.b > 100 && c.b > c.r * 2 && c.b > c.g * 2;
}
inline bool greenish(Rgb c) {
  return c.g > 60 && c.g > c.r * 1.5 && c.g > c.b * 1.5;
}
inline int brightness(Rgb c) {
  return c.r + c.g + c.b;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

}  // namespace swtest
