// The frame order, creation and destruction timing, and scene loads in mid-frame.

#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"

namespace {

// Records what each frame runs as lines in a Journal and checks their order and number. Recorders
// add lines made of their label and the step's name; small behaviours defined between the tests
// clone, destroy or load from inside a step. A TestWorld given false as its last argument leaves
// the first frame to the test, so creation steps can be seen; otherwise tests clear the journal
// before counting. Tests that need several scenes, or a scene that fails, drive a sw::Runtime
// directly. A recorder's journal and label are set after it is added, which works because its
// first step comes later, in a frame.
Recorder& addRecorder(sw::Scene& s, Journal& j, const std::string& name) {
  auto& r = s.create(name).add<Recorder>();
  r.journal = &j;
  r.label = name;
  return r;
}

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
  Journal j;
  TestWorld w(
      [&](sw::Scene& s) {
        s.runtime().addModule<ModuleRecorder>(j);
        addRecorder(s, j, "a");
      },
      false);
  // 0.02 s is the length of one fixed step, so exactly one "a.fixed" and one "physics" are due in
  // this frame.
  w.step(0.02f);
  // Lines without a prefix come from the module. "a.gui" stands twice: a layout pass before the
  // fixed step and a drawing pass after the tweens.
  const std::vector<std::string> expected = {"a.enable", "a.start", "input",    "layout", "a.gui",
                                             "a.fixed",  "physics", "a.update", "tweens", "drawing",
                                             "a.gui",    "render",  "end"};
  EXPECT_EQ(j.lines, expected);
}

TEST(FrameOrder, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addRecorder(s, j, "a"); });
  j.lines.clear();
  // 0.1 s of game time is five fixed steps, whatever the frame rate.
  for (int i = 0; i < 6; ++i) w.step(1.0f / 60.0f);
  // The world's first frame left 1/60 s unused, less than a step. With the 0.1 s added that makes
  // about 0.117 s, or 5.8 steps of 0.02 s, so five run and the rest waits.
  EXPECT_EQ(j.count("a.fixed"), 5);
  j.lines.clear();
  w.runtime.setTimeScale(0);
  w.steps(30);
  EXPECT_EQ(j.count("a.fixed"), 0);
  // A time scale of 0 stops the fixed steps but not the per-frame ones, so an update must not take
  // being called as a sign that game time moves.
  EXPECT_EQ(j.count("a.update"), 30);
}

TEST(FrameOrder, ExactlyTwoGuiPassesEveryFrame) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addRecorder(s, j, "a"); });
  j.lines.clear();
  w.steps(10);
  EXPECT_EQ(j.count("a.gui"), 20);
}

TEST(FrameOrder, LowerGuiDepthDrawsLater) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    // The higher depth goes first and the lowest last, on top of the others. "middle" keeps the
    // default depth, which falls between -1 and 5.
    addRecorder(s, j, "front").guiDepth = -1;
    addRecorder(s, j, "back").guiDepth = 5;
    addRecorder(s, j, "middle");
  });
  j.lines.clear();
  w.step();
  std::vector<std::string> gui;
  for (auto& l : j.lines)
    if (l.ends_with(".gui")) gui.push_back(l);
  // Three recorders in two passes. The assertion has to stop the test here, since the lines below
  // index the list.
  ASSERT_EQ(gui.size(), 6u);
  EXPECT_EQ(gui[0], "back.gui");
  EXPECT_EQ(gui[1], "middle.gui");
  EXPECT_EQ(gui[2], "front.gui");
}

// The order of the next frame's GUI passes (the same in both: its first half).
std::vector<std::string> guiOrder(TestWorld& w, Journal& j) {
  j.lines.clear();
  w.step();
  std::vector<std::string> gui;
  for (auto& l : j.lines)
    if (l.ends_with(".gui")) gui.push_back(l.substr(0, l.size() - 4));
  // Both passes are in the list one after the other, so of six entries the first three are one
  // full pass.
  return {gui.begin(), gui.begin() + long(gui.size() / 2)};
}

TEST(FrameOrder, GuiOrderFollowsDepthsChangedAndBehavioursAddedAtRunTime) {
  Journal j;
  Recorder* r[3] = {};
  TestWorld w([&](sw::Scene& s) {
    r[0] = &addRecorder(s, j, "a");
    r[1] = &addRecorder(s, j, "b");
    r[2] = &addRecorder(s, j, "c");
  });
  struct Case {
    int depths[3];
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{0, 0, 0}, {"a", "b", "c"}},  {{0, 0, 3}, {"c", "a", "b"}},
      {{-2, 0, 3}, {"c", "b", "a"}}, {{0, 0, 0}, {"a", "b", "c"}},  // ties go back to scene order
      {{1, 1, 0}, {"a", "b", "c"}},
  };
  // The cases share one world, and each begins with the order the last one left. After {-2, 0, 3}
  // has given c, b, a, equal depths must give a, b, c again, so ties cannot be settled by the
  // previous order.
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) r[i]->guiDepth = c.depths[i];
    EXPECT_EQ(guiOrder(w, j), c.order) << c.depths[0] << " " << c.depths[1] << " " << c.depths[2];
  }
  // The depths are now 1, 1 and 0 for a, b and c. The new d ties with a and b and comes after them
  // as the latest made, but still before c.
  addRecorder(w.scene(), j, "d").guiDepth = 1;
  // Lets d get through its first frame, so that the frame guiOrder() splits in half has d in both
  // passes.
  w.step();  // its creation step
  EXPECT_EQ(guiOrder(w, j), (std::vector<std::string>{"a", "b", "d", "c"}));
}

// A recorder that declares itself a look.
class LookRecorder : public Recorder {
 public:
  bool isLook() const override { return true; }
  // The inherited clone() does not know this type, so a copy made by it would lose the isLook()
  // answer.
  std::unique_ptr<sw::Component> clone() const override {
    return std::make_unique<LookRecorder>(*this);
  }
};

TEST(FrameOrder, ARunThatDrawsNothingLeavesOutOnlyTheLooksPerFrameSteps) {
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "nothing drawn");
    Journal j;
    TestWorld w(
        [&](sw::Scene& s) {
          addRecorder(s, j, "game");
          auto& look = s.create("look").add<LookRecorder>();
          look.journal = &j;
          look.label = "look";
        },
        false);
    // Set before the first frame, so creation steps are covered by the check as well.
    w.runtime.setDrawsFrames(drawn);
    w.steps(6);
    EXPECT_EQ(j.count("look.start"), 1);
    EXPECT_EQ(j.count("look.enable"), 1);
    // Six frames of two passes give 12, and their 0.1 s gives five fixed steps. Only the look's
    // update is dropped when nothing is drawn; its GUI and fixed steps, like the game object's
    // update, go on.
    EXPECT_EQ(j.count("look.gui"), 12);
    EXPECT_EQ(j.count("look.fixed"), 5);
    EXPECT_EQ(j.count("look.update"), drawn ? 6 : 0);
    EXPECT_EQ(j.count("game.update"), 6);
  }
}

// Clones the template during its per-frame step, once.
class Cloner : public sw::BehaviourOf<Cloner> {
 public:
  sw::SceneObject* prefab = nullptr;
  Journal* journal = nullptr;
  // Without this flag each frame would add another clone and the counts in the test would not
  // hold.
  bool done = false;
  void update() override {
    // Written before the early return, so it marks every frame; the test uses it to find where the
    // second frame's updates begin.
    journal->add("cloner.update");
    if (done) return;
    done = true;
    auto& copy = scene().clone(*prefab);
    journal->add("cloned " + copy.name());
  }
};

TEST(FrameOrder, CloneStartsAfterEveryUpdateOfItsFrameAndBeforeTheNext) {
  Journal j;
  TestWorld w(
      [&](sw::Scene& s) {
        // The clone takes over the recorder's journal and label, so it writes lines as "copy". The
        // template itself runs no steps, or "copy.update" would be counted more than once below.
        auto& prefab = s.createTemplate("copy");
        auto& r = prefab.add<Recorder>();
        r.journal = &j;
        r.label = "copy";
        auto& c = s.create("cloner").add<Cloner>();
        c.prefab = &prefab;
        c.journal = &j;
        addRecorder(s, j, "later");  // an object after the cloner in scene order
      },
      false);
  w.step();  // the frame that clones
  w.step();
  const int cloned = j.indexOf("cloned copy");
  const int laterUpdate = j.indexOf("later.update");
  const int copyStart = j.indexOf("copy.start");
  ASSERT_GE(cloned, 0);
  ASSERT_GE(copyStart, 0);
  EXPECT_LT(cloned, laterUpdate);
  EXPECT_GT(copyStart, laterUpdate);  // after every update of the cloning frame
  // ... and before any update of the next frame.
  int nextUpdate = -1;
  // Searching from the clone's start skips the cloning frame's own "cloner.update" and finds the
  // one of the frame after.
  for (size_t i = size_t(copyStart); i < j.lines.size(); ++i)
    if (j.lines[i] == "cloner.update") {
      nextUpdate = int(i);
      break;
    }
  EXPECT_GT(nextUpdate, copyStart);
  // The clone ran no update in the frame that made it.
  EXPECT_EQ(j.count("copy.update"), 1);
}

class SelfDestroyer : public sw::BehaviourOf<SelfDestroyer> {
 public:
  Journal* journal = nullptr;
  // Points to a handle the test owns outside the scene, so it can still be asked once the object
  // is gone.
  sw::ObjectRef* handle = nullptr;
  void update() override {
    // The object stays in memory until the frame ends, which is why this behaviour may go on using
    // its members after asking for its own destruction.
    scene().destroy(object());
    journal->add(handle->get() ? "handle alive" : "handle null");
    journal->add(scene().find("doomed") ? "found" : "not found");
  }
};

TEST(FrameOrder, DestructionTakesEffectAtTheEndOfTheFrame) {
  Journal j;
  sw::ObjectRef handle;
  TestWorld w(
      [&](sw::Scene& s) {
        auto& o = s.create("doomed");
        auto& d = o.add<SelfDestroyer>();
        d.journal = &j;
        d.handle = &handle;
        // Added after the destroyer on the same object, so its update would come second. That it
        // never appears shows that the remaining steps are skipped.
        auto& r = o.add<Recorder>();
        r.journal = &j;
        r.label = "doomed";
        handle = &o;
      },
      false);
  w.step();
  // The handle knows at once; the object's later steps in the frame no longer run.
  EXPECT_EQ(j.indexOf("handle alive"), -1);
  EXPECT_GE(j.indexOf("handle null"), 0);
  EXPECT_EQ(j.count("doomed.update"), 0);
  EXPECT_EQ(j.count("doomed.gui"), 1);  // the layout pass ran before the destroy
  EXPECT_EQ(w.scene().objects().size(), 0u);
  EXPECT_FALSE(handle);
}

class Loader : public sw::BehaviourOf<Loader> {
 public:
  Journal* journal = nullptr;
  std::string target;
  void update() override {
    if (target.empty()) return;
    // Only notes the request. sceneName() on the next line still gives the old scene, which the
    // test looks for as "requested in One".
    runtime().loadScene(target);
    journal->add("requested in " + runtime().sceneName());
    // Clearing the target makes the request a single one; the behaviour does nothing in later
    // updates.
    target.clear();
  }
};

TEST(FrameOrder, SceneLoadTakesEffectAfterTheCurrentFrame) {
  Journal j;
  sw::Runtime rt;
  rt.log().setEcho(false);
  rt.registerScene("One", [&](sw::Scene& s) {
    auto& l = s.create("loader").add<Loader>();
    l.journal = &j;
    l.target = "Two";
    auto& r = s.create("one").add<Recorder>();
    r.journal = &j;
    r.label = "one";
  });
  rt.registerScene("Two", [&](sw::Scene& s) {
    auto& r = s.create("two").add<Recorder>();
    r.journal = &j;
    r.label = "two";
  });
  // This load waits as well: the scene is built when the first frame() begins.
  rt.loadScene("One");
  rt.frame(1 / 60.f);
  EXPECT_EQ(rt.sceneName(), "One");
  // The rest of the requesting frame still ran: later updates and the drawing pass.
  const int req = j.indexOf("requested in One");
  ASSERT_GE(req, 0);
  EXPECT_GT(j.indexOf("one.update"), req);
  EXPECT_EQ(j.count("one.gui"), 2);
  EXPECT_EQ(j.indexOf("two.start"), -1);
  // The waiting load is carried out at the start of this frame, before any step, so "one" gets no
  // second update.
  rt.frame(1 / 60.f);
  EXPECT_EQ(rt.sceneName(), "Two");
  EXPECT_GE(j.indexOf("two.start"), 0);
  EXPECT_EQ(j.count("one.update"), 1);
  // The new scene's clock still reads 0 during its first frame.
  EXPECT_DOUBLE_EQ(rt.time().timeSinceLevelLoad, 0.0);
}

// Runs the test's code in every per-frame step and GUI pass.
class Hook : public sw::BehaviourOf<Hook> {
 public:
  // Has to be set before the first step, as calling an empty std::function throws.
  std::function<void(Hook&)> each;
  void update() override { each(*this); }
  void onGui() override { each(*this); }
};

// A scene that holds the time scale at 0 in every step, and a load asking for 1 from a step
// that runs before or after that hold: the load's scale wins as the load takes effect.
TEST(FrameOrder, ALoadsTimeScaleHoldsWhateverTheStepsOfItsFrameSet) {
  for (const bool requestFirst : {true, false}) {
    SCOPED_TRACE(requestFirst ? "requested before the hold" : "requested after the hold");
    sw::Runtime rt;
    rt.log().setEcho(false);
    bool requested = false;
    // Hook calls this in GUI passes as well as updates, and the flag keeps it to one load. Each
    // Hook holds a copy of the function, but the flag is captured by reference and so is shared.
    std::function<void(Hook&)> request = [&](Hook& h) {
      if (requested) return;
      requested = true;
      h.runtime().loadScene("Two", 1.0f);
    };
    // Runs in both GUI passes and the update, so the scale is set to 0 again after the request,
    // whichever object comes first.
    std::function<void(Hook&)> hold = [](Hook& h) { h.runtime().setTimeScale(0.0f); };
    rt.registerScene("One", [&](sw::Scene& s) {
      s.create("first").add<Hook>().each = requestFirst ? request : hold;
      s.create("second").add<Hook>().each = requestFirst ? hold : request;
    });
    rt.registerScene("Two", [](sw::Scene& s) { s.create("two"); });
    rt.loadScene("One");
    rt.frame(1 / 60.f);
    EXPECT_EQ(rt.time().timeScale, 0.0f) << "held until the load takes effect";
    rt.frame(1 / 60.f);
    EXPECT_EQ(rt.sceneName(), "Two");
    EXPECT_EQ(rt.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 1 / 60.f) << "the new scene's first frame counts time";
  }
}

TEST(FrameOrder, ALaterPlainLoadReplacesTheTimeScaleRequest) {
  TestWorld w([](sw::Scene& s) { s.create("x"); });
  w.runtime.setTimeScale(0.5f);
  w.runtime.loadScene("Test", 1.0f);
  // The later request replaces the earlier one whole, its time scale included. It names no scale,
  // so the 0.5 set before stays.
  w.runtime.loadScene("Test");
  w.step();
  EXPECT_EQ(w.runtime.time().timeScale, 0.5f);
  w.runtime.loadScene("Test", 2.0f);
  w.runtime.loadScene("Nowhere");  // refused: the request before it stands
  w.step();
  EXPECT_EQ(w.runtime.time().timeScale, 2.0f);
}

TEST(FrameOrder, AnObjectMovedToTheEndTakesItsStepsLast) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    Recorder& a = addRecorder(s, j, "a");
    addRecorder(s, j, "b");
    // Moved while the scene is still being built; the second half of the test moves an object
    // between frames. Both must change the order of the steps.
    s.moveToEnd(a.object());
  });
  j.lines.clear();
  w.step();
  EXPECT_LT(j.indexOf("b.update"), j.indexOf("a.update"));
  w.scene().moveToEnd(*w.scene().find("b"));
  j.lines.clear();
  w.step();
  EXPECT_LT(j.indexOf("a.update"), j.indexOf("b.update"));
  EXPECT_EQ(w.scene().objects().back()->name(), "b");
}

TEST(FrameOrder, UnknownSceneKeepsTheCurrentOneAndSaysSo) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addRecorder(s, j, "a"); });
  w.runtime.loadScene("Nowhere");
  w.step();
  EXPECT_EQ(w.runtime.sceneName(), "Test");
  // The refused load must leave exactly one error record, and its text must name the scene asked
  // for.
  auto errors = w.records("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("Nowhere"), std::string::npos);
}

TEST(FrameOrder, ReloadBuildsTheSceneAgain) {
  int builds = 0;
  TestWorld w([&](sw::Scene& s) {
    ++builds;
    s.create("x");
  });
  w.runtime.reloadScene();
  w.step();
  EXPECT_EQ(builds, 2);
  // The builder makes one object each time, so a count of one shows that the old scene's object
  // went away before the new one came.
  EXPECT_EQ(w.scene().objects().size(), 1u);
}

TEST(FrameOrder, SceneThatFailsItsCheckIsRejectedWithTheReason) {
  sw::Runtime rt;
  rt.log().setEcho(false);
  // Has to be on before the load, since the reason for the failure is looked for in the captured
  // records afterwards.
  rt.trace().captureInMemory(true);
  rt.registerScene("Broken", [](sw::Scene& s) { s.fail("the ball template is missing"); });
  rt.loadScene("Broken");
  rt.frame(1 / 60.f);
  // With no scene to run, the runtime asks to quit with a non-zero exit code instead of going on
  // with a half-built one.
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_NE(rt.exitCode(), 0);
  EXPECT_EQ(rt.scene(), nullptr);
  bool named = false;
  for (auto& r : rt.trace().records())
    if (r["kind"] == "error" &&
        r["text"].get<std::string>().find("ball template") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
}

TEST(FrameOrder, FrameTimeIsClampedSoAStallCannotExplodeTheSimulation) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addRecorder(s, j, "a"); });
  j.lines.clear();
  // Time is cut to 1/3 s. With the 1/60 s left over that makes 0.35 s, or 17.5 steps of 0.02 s, so
  // 17 run; the full 5 s would have run about 250.
  w.step(5.0f);
  EXPECT_FLOAT_EQ(w.runtime.time().deltaTime, 1.0f / 3.0f);
  // 1/3 s of steps (plus the 1/60 s left from the first frame), not 5 s.
  EXPECT_EQ(j.count("a.fixed"), 17);
}

}  // namespace
