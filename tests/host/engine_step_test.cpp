// The engine driven from outside, one step a frame, as a browser's main loop drives it: each
// step is one frame of the fixed time, the run ends at its time, and a steady frame allocates
// nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "allocation_counter.h"
#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/host/engine.h"

namespace {

// The count is static, so a test reads it without reaching into the scene; it outlives each
// engine, and SetUp must zero it.
struct FrameCounter : sw::BehaviourOf<FrameCounter> {
  static inline int frames = 0;
  void update() override { ++frames; }
};

sw::GameSetup testGame() {
  sw::GameSetup setup;
  setup.appName = "Engine Test";
  setup.defaultScene = "Counting";
  // Must match the name registered below, since the options here pick no scene.
  setup.registerScenes = [](sw::Runtime& rt) {
    rt.registerScene("Counting", [](sw::Scene& s) { s.create("Counter").add<FrameCounter>(); });
  };
  // Puts the counter into the trace's state record, where the first test looks for "frames":8.
  setup.state = [] { return nlohmann::json{{"frames", FrameCounter::frames}}; };
  return setup;
}

class EngineStep : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameCounter::frames = 0;
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("swerve-engine-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    options.kind = sw::HostKind::Headless;
    options.size = {320, 200};
    // A quarter is exact in binary, so run times add up without rounding and the frame count is
    // certain.
    options.dt = 0.25;
    options.prefsDir = dir.string();
    options.traceFile = (dir / "trace.jsonl").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string trace() const {
    std::ifstream in(options.traceFile);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir;
  sw::HostOptions options;
};

TEST_F(EngineStep, EachStepIsOneFrameAndTheRunEndsAtItsTime) {
  options.seconds = 2.0;
  sw::Engine engine(options);
  std::string error;
  ASSERT_TRUE(engine.start(testGame(), error)) << error;
  int steps = 0;
  // Only steps that return true are counted: 2.0 s at 0.25 s makes eight, and the ninth call
  // returns false without another update.
  while (engine.step()) {
    ++steps;
    EXPECT_EQ(FrameCounter::frames, steps);
    EXPECT_DOUBLE_EQ(engine.runtime().time().runTime, 0.25 * steps);
    // Stops the loop if step() never returns false, instead of hanging the test.
    ASSERT_LT(steps, 100) << "the run never ended";
  }
  EXPECT_EQ(steps, 8);
  EXPECT_FALSE(engine.step()) << "a run that is over stays over";
  EXPECT_EQ(engine.finish(), 0);
  // Read after finish(), so that the closing state record is in the file.
  EXPECT_NE(trace().find("\"frames\":8"), std::string::npos) << trace();
}

TEST_F(EngineStep, TheGameQuittingEndsTheStepsWithItsStatus) {
  sw::Engine engine(options);
  std::string error;
  ASSERT_TRUE(engine.start(testGame(), error)) << error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.step());
  // Called between steps: the next step() returns false and finish() hands back the 5.
  engine.runtime().quit(5);
  EXPECT_FALSE(engine.step());
  EXPECT_EQ(engine.finish(), 5);
}

TEST_F(EngineStep, ASteadyStepAllocatesNothing) {
  sw::Engine engine(options);
  std::string error;
  ASSERT_TRUE(engine.start(testGame(), error)) << error;
  // Ten frames first, so that one-time allocations of the start fall outside the count.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(engine.step());
  const long before = swtest::allocationCount();
  // Anything allocated within this loop counts, so keep it free of strings and containers.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(engine.step());
  EXPECT_EQ(swtest::allocationCount() - before, 0);
  engine.finish();
}

}  // namespace
