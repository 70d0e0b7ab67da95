// One fixed shot, with a fixed seed, on the real scene with real physics: the ball's positions
// over its flight hash to a stored value, so any change to physics, the kick or the swing shows.
// When a change is meant, the failure prints the new hash to store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shot_runner.h"

namespace swtest {
namespace {

// FNV-1a over the bit patterns of every coordinate, in order.
std::uint64_t hashPath(const std::vector<sw::Vec3>& path) {
  std::uint64_t h = 14695981039346656037ull;
  for (const sw::Vec3& p : path)
    for (int i = 0; i < 3; ++i) {
      std::uint32_t bits;
      std::memcpy(&bits, &p[i], sizeof bits);
      for (int b = 0; b < 4; ++b) {
        h ^= (bits >> (8 * b)) & 0xffu;
        h *= 1099511628211ull;
      }
    }
  return h;
}

// Bullet is not bit-identical across CPUs and compilers: one stored value per platform.
#if defined(__x86_64__)
constexpr std::uint64_t kGoldenHash = 0x9eb9a18856e68b02ull;
#elif defined(__aarch64__)
constexpr std::uint64_t kGoldenHash = 0x0ull;  // not recorded yet
#else
constexpr std::uint64_t kGoldenHash = 0x0ull;  // not recorded yet
#endif

class GoldenPath : public ShotRunner {
 protected:
  void SetUp() override {
    rt.random().setSeed(20240);
    ShotRunner::SetUp();
  }
};

TEST_F(GoldenPath, TheFixedShotFliesTheStoredPath) {
  ASSERT_TRUE(readyForKick());
  sw::SceneObject* ball = GamePlayProbe::ball(gc());
  ASSERT_NE(ball, nullptr);
  large_->setPosition({0.0f, PitchLayout::kLargeHome.y, PitchLayout::kLargeHome.z});
  // A curling shot from the first ball's spot: every push of the swing acts on it.
  GamePlayProbe::setSwing(gc(), 1, 2.2f);
  swipe({-60.0f, 190.0f});
  ASSERT_TRUE(GamePlayProbe::kicked(gc()));

  sw::ObjectRef ref(ball);
  std::vector<sw::Vec3> path;
  for (int f = 0; f < int(1.5f / kDt) && ref; ++f) {
    path.push_back(ref->position());
    step();
  }
  ASSERT_GE(path.size(), 60u) << "the ball went before the end of its flight";
  // The shot did fly: to the left of the middle and into the goal mouth.
  const auto crossing = std::find_if(path.begin(), path.end(),
                                     [](sw::Vec3 p) { return p.z >= PitchLayout::kGoalLineZ; });
  ASSERT_NE(crossing, path.end()) << "the ball never reached the goal line";
  EXPECT_LT(crossing->x, -1.0f);
  EXPECT_GT(crossing->x, -PitchLayout::kMouthHalfWidth);
  EXPECT_LT(crossing->y, PitchLayout::kMouthHeight);

  const std::uint64_t h = hashPath(path);
  if (kGoldenHash == 0)
    GTEST_SKIP() << "no stored path hash for this platform; it is 0x" << std::hex << h;
  EXPECT_EQ(h, kGoldenHash) << "the ball's path changed; if that is meant, store 0x" << std::hex
                            << h << "\nlast position " << path.back().x << ", " << path.back().y
                            << ", " << path.back().z;
}

}  // namespace
}  // namespace swtest
