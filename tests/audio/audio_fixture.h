#pragma once
// A runtime with the audio module over a given backend, and an asset folder of WAV files
// written by the test.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"

// Writes a mono 16-bit PCM WAV file of `seconds` of a quiet tone.
inline void writeWav(const std::filesystem::path& path, double seconds, int rate = 8000) {
  std::filesystem::create_directories(path.parent_path());
  const std::uint32_t samples = std::uint32_t(seconds * rate + 0.5);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(std::uint32_t(rate));
  u32(std::uint32_t(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i % 16) < 8 ? 800 : -800));
}

// A fresh asset folder per fixture.
struct AssetFolder {
  std::filesystem::path root;
  AssetFolder() {
    static int n = 0;
    root = std::filesystem::temp_directory_path() /
           ("swerve-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(root);
  }
  ~AssetFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

struct AudioWorld {
  AssetFolder assets;
  sw::Runtime runtime;
  sw::Audio* audio = nullptr;
  std::function<void(sw::Scene&)> build;

  explicit AudioWorld(std::unique_ptr<sw::AudioBackend> backend,
                      std::function<void(AssetFolder&)> files = {}) {
    runtime.log().setEcho(false);
    runtime.trace().captureInMemory(true);
    if (files) files(assets);
    runtime.resources().setAssetFolder(assets.root.string());
    audio = &runtime.addModule<sw::Audio>(runtime, std::move(backend));
  }
  // Loads a scene built by `b` and runs its first frame.
  void load(std::function<void(sw::Scene&)> b) {
    build = std::move(b);
    runtime.registerScene("Test", [this](sw::Scene& s) { build(s); });
    runtime.loadScene("Test");
    step();
  }
  void step(float dt = 0.1f) { runtime.frame(dt); }
  void steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) step(dt);
  }
  std::vector<nlohmann::json> records(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& r : const_cast<sw::Runtime&>(runtime).trace().records())
      if (r["kind"] == kind) out.push_back(r);
    return out;
  }
  int warnings() const {
    int n = 0;
    for (auto& r : records("log")) n += r.contains("level") && r["level"] == "warning";
    return n;
  }
};
