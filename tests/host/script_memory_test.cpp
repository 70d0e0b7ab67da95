// A script's memory follows its lines: a long swipe costs no more than a short one.

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "platform/host/script.h"

namespace {

long long parseBytes(const std::string& text) {
  sw::Script s;
  std::string error;
  const long long before = swtest::allocatedBytes();
  EXPECT_TRUE(s.parse(text, "test.txt", {1280, 800}, 1.0 / 60.0, error)) << error;
  return swtest::allocatedBytes() - before;
}

TEST(ScriptMemory, ALongSwipeCostsAsMuchAsAShortOne) {
  const long long shortSwipe = parseBytes("1 swipe 640 700 640 300 0.2\n");
  // Ten thousand seconds: one event a frame would be six hundred thousand events.
  const long long longSwipe = parseBytes("1 swipe 640 700 640 300 1e4\n");
  EXPECT_LT(longSwipe, shortSwipe * 2 + 4096)
      << "short " << shortSwipe << " bytes, long " << longSwipe;
}

}  // namespace
