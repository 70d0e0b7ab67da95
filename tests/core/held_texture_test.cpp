// Art asked for only by holders that never draw it is held, not drawable: a load leaves it off
// the GPU. Any ask that may draw it in the same scene, before or after, makes it drawable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/trace.h"

namespace {

TEST(HeldTexture, HeldOnlyWhileNoAskOfTheSceneMayDrawIt) {
  struct Case {
    const char* what;
    std::vector<std::string> scenes;  // per scene load: 'h' held ask, 'd' drawing ask
    bool heldOnly;
  };
  for (const Case& c : std::vector<Case>{
           {"held", {"h"}, true},
           {"held twice", {"hh"}, true},
           {"drawn", {"d"}, false},
           {"held, then drawn", {"hd"}, false},
           {"drawn, then held", {"dh"}, false},
           {"drawn by the last scene, held by this one", {"d", "h"}, true},
           {"held by the last scene, drawn by this one", {"h", "d"}, false},
           {"held by the last scene, not asked for by this one", {"h", ""}, false},
       }) {
    sw::Trace trace;
    sw::Log log{trace};
    log.setEcho(false);
    sw::Resources resources{log};
    resources.setTextureLoader([](const std::string&) {
      auto t = std::make_shared<sw::Texture>();
      t->width = t->height = 1;
      t->source = "art.png";
      return t;
    });
    sw::TexturePtr kept;
    for (const std::string& asks : c.scenes) {
      kept.reset();
      resources.beginScene();
      for (char a : asks) kept = a == 'h' ? resources.heldTexture("art") : resources.texture("art");
      resources.releaseUnasked();
    }
    const auto it = resources.textures().find("art");
    if (c.scenes.back().empty()) {
      // Not asked for: let go of, whatever it was.
      EXPECT_EQ(it, resources.textures().end()) << c.what;
      continue;
    }
    ASSERT_NE(it, resources.textures().end()) << c.what << ": a held ask keeps it too";
    EXPECT_EQ(it->second->heldOnly(), c.heldOnly) << c.what;
  }
}

}  // namespace
