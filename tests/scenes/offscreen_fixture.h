#pragma once
// A scene fixture (a GamePlayFixture) whose frames the real renderer draws on an offscreen GL ES
// context of kWidth x kHeight pixels (320 x 200 unless given), through the SDL backend, with a
// reader for the pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/offscreen_backend.h"
#include "platform/render/frame_capture.h"
#include "platform/render/renderer.h"

namespace swtest {

struct Rgb {
  int r, g, b;
};

// Holds the GL context; a base class listed first, so it outlives the runtime and its GL
// objects.
struct OffscreenContext {
  std::unique_ptr<sw::OffscreenBackend> backend;
};

template <class Fixture, int Width = 320, int Height = 200>
class Offscreen : public OffscreenContext, public Fixture {
 protected:
  static constexpr int kWidth = Width, kHeight = Height;

  void SetUp() override {
    this->rt.log().setEcho(false);
    this->rt.trace().captureInMemory(true);
    sw::HostOptions options;
    options.kind = sw::HostKind::Offscreen;
    options.size = {float(kWidth), float(kHeight)};
    backend = std::make_unique<sw::OffscreenBackend>();
    ASSERT_TRUE(backend->open(this->rt, options, "Swerve"))
        << ::testing::PrintToString(this->errors());
    this->rt.setScreenSize(backend->drawableSize());
    Fixture::SetUp();
  }
  void addModules() override {
    Fixture::addModules();
    renderer = &this->rt.template addModule<sw::Renderer>(this->rt);
    ASSERT_TRUE(renderer->ready()) << ::testing::PrintToString(this->errors());
  }

  // The last frame's pixels, top row first.
  static std::vector<std::uint8_t> pixels() {
    return sw::FrameCapture::readPixels(kWidth, kHeight);
  }
  // One pixel of them, counted from the top-left.
  static Rgb at(const std::vector<std::uint8_t>& p, int x, int y) {
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
  }

  sw::Renderer* renderer = nullptr;
};

}  // namespace swtest
