// Scene objects: lookup, transforms, templates and clones, activation and enabling.

#include <gtest/gtest.h>

#include "recorder.h"

namespace {

// Checks scene objects from outside: each test builds a small scene in TestWorld's callback, lets
// the first frame run, then looks up or changes objects and compares the outcome. Behaviour steps
// are observed through Recorder, which writes its label and the step's name into a Journal, so
// whole sequences can be compared. Tests that care about later steps clear the journal after the
// first frame. Poses are compared with a small tolerance because turning a vector by a quaternion
// leaves rounding error.
void expectNear(sw::Vec3 a, sw::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Scene, FindsByNameAndFirstByTagButNotTemplates) {
  TestWorld w([](sw::Scene& s) {
    s.createTemplate("ball").setTag("Ball");
    s.create("a").setTag("ModeController");
    s.create("b").setTag("ModeController");
    auto& hidden = s.create("hidden");
    hidden.setActive(false);
  });
  auto& s = w.scene();
  EXPECT_EQ(s.find("a")->name(), "a");
  // Both "a" and "b" carry this tag; the one created first is returned.
  EXPECT_EQ(s.findWithTag("ModeController")->name(), "a");
  EXPECT_EQ(s.findWithTag("Ball"), nullptr);
  EXPECT_NE(s.find("hidden"), nullptr);  // inactive objects are still found by name
  EXPECT_EQ(s.find("nothing"), nullptr);
  EXPECT_NE(s.findTemplate("ball"), nullptr);
}

TEST(Scene, CloneCopiesComponentsAndPoseAndHasNoParent) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& holder = s.create("holder");
    holder.setPosition({10, 0, 0});
    auto& t = s.createTemplate("popup");
    t.setPosition({1, 2, 3});
    t.setRotation(sw::eulerDegrees(0, 90, 0));
    t.setTag("Popup");
    // The journal pointer and label set here have to be copied into each clone, or the count of
    // starts at the end would stay at zero.
    auto& r = t.add<Recorder>();
    r.journal = &j;
    r.label = "popup";
    auto& child = s.createTemplate("child");
    child.setParent(&t);
    child.setLocalPosition({0, 0, 0});
  });
  auto& s = w.scene();
  auto& t = *s.findTemplate("popup");
  auto& a = s.clone(t);
  expectNear(a.position(), {1, 2, 3});
  // The template's yaw of 90 degrees turns forward, (0, 0, 1), to (1, 0, 0).
  expectNear(a.rotation() * sw::kForward, {1, 0, 0});
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(a.tag(), "Popup");
  ASSERT_NE(a.get<Recorder>(), nullptr);
  EXPECT_NE(a.get<Recorder>(), t.get<Recorder>());
  ASSERT_EQ(a.children().size(), 1u);
  EXPECT_EQ(a.children()[0]->name(), "child");
  // Being live must reach the whole copied subtree, although the child it was copied from is a
  // template.
  EXPECT_TRUE(a.children()[0]->isLive());

  // The pose given here replaces the template's. The child sits at local zero, so it lands exactly
  // on the new root position.
  auto& b = s.clone(t, {0, 0, 54.5f}, sw::identityRotation());
  expectNear(b.position(), {0, 0, 54.5f});
  expectNear(b.children()[0]->position(), {0, 0, 54.5f});
  w.step();
  EXPECT_EQ(j.count("popup.start"), 2);  // clones start; the template never does
}

// Components of several kinds; the derived one is found as its base too.
struct Part : sw::ComponentOf<Part> {};
// Each N is a separate component type, so one definition supplies as many unrelated kinds as the
// lookups need.
template <int N>
struct Kind : sw::ComponentOf<Kind<N>> {};
struct Special : sw::ComponentOf<Special, Part> {};

TEST(Scene, ComponentsAreFoundByTypeAsTheyComeAndOnClones) {
  TestWorld w([](sw::Scene& s) { s.createTemplate("t"); });
  sw::SceneObject& t = *w.scene().findTemplate("t");
  // Asked before they exist, then added: every answer follows.
  EXPECT_EQ(t.get<Part>(), nullptr);
  // These misses come before the add on purpose: a remembered "none" must not hide the component
  // added next.
  EXPECT_EQ(t.get<Special>(), nullptr);
  Special& special = t.add<Special>();
  EXPECT_EQ(t.get<Part>(), &special);
  EXPECT_EQ(t.get<Special>(), &special);
  // More kinds asked than an object keeps answers for: each still finds its own.
  Kind<1>& k1 = t.add<Kind<1>>();
  Kind<2>& k2 = t.add<Kind<2>>();
  Kind<3>& k3 = t.add<Kind<3>>();
  Kind<4>& k4 = t.add<Kind<4>>();
  // Later rounds meet whatever answers the earlier ones left behind. Kind<5> is never added, so a
  // miss is repeated among the hits as well.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(t.get<Kind<4>>(), &k4);
    EXPECT_EQ(t.get<Kind<3>>(), &k3);
    EXPECT_EQ(t.get<Kind<2>>(), &k2);
    EXPECT_EQ(t.get<Kind<1>>(), &k1);
    EXPECT_EQ(t.get<Part>(), &special);
    EXPECT_EQ(t.get<Kind<5>>(), nullptr);
  }
  // A second Part does not take the first one's place.
  t.add<Part>();
  EXPECT_EQ(t.get<Part>(), &special);
  // A clone answers with its own components, never the template's.
  sw::SceneObject& c = w.scene().clone(t);
  ASSERT_NE(c.get<Special>(), nullptr);
  EXPECT_NE(c.get<Special>(), &special);
  EXPECT_EQ(c.get<Part>(), c.get<Special>());
  // The copied component must name the clone as its owner, not the template it came from.
  EXPECT_EQ(&c.get<Kind<2>>()->object(), &c);
  EXPECT_EQ(c.get<Kind<5>>(), nullptr);
}

TEST(Scene, ChildFollowsItsParent) {
  TestWorld w([](sw::Scene& s) {
    auto& p = s.create("parent");
    auto& c = s.create("child");
    c.setPosition({0, 0, 1});
    // The parent has not moved yet, so the child's world position (0, 0, 1) is also its local one.
    c.setParent(&p);
  });
  auto& p = *w.scene().find("parent");
  auto& c = *w.scene().find("child");
  p.setPosition({5, 0, 0});
  p.setRotation(sw::eulerDegrees(0, 90, 0));
  // The yaw turns the local offset (0, 0, 1) into (1, 0, 0), and the parent's (5, 0, 0) is added
  // to it.
  expectNear(c.position(), {6, 0, 0});
  expectNear(c.localPosition(), {0, 0, 1});
  // Deactivating the parent switches the child off in the hierarchy but leaves the child's own
  // flag set.
  p.setActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());
}

TEST(Scene, ActivationAndEnablingRunEnableAndDisableSteps) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& o = s.create("o");
    auto& r = o.add<Recorder>();
    r.journal = &j;
    r.label = "r";
  });
  auto& o = *w.scene().find("o");
  auto& r = *o.get<Recorder>();
  // Drops the steps of the first frame, so the comparison below sees just the four changes.
  j.lines.clear();
  o.setActive(false);
  w.step();
  o.setActive(true);
  r.setEnabled(false);
  w.step();
  r.setEnabled(true);
  // No update appears between the changes: the object is inactive in the first step and the
  // behaviour disabled in the second. The last enable is recorded without a frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.disable", "r.enable", "r.disable", "r.enable"}));
}

TEST(Scene, LeavingAndRegainingTheForegroundReachStartedEnabledBehavioursOnce) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    for (const char* name : {"on", "disabled", "inactive"}) {
      auto& r = s.create(name).add<Recorder>();
      r.journal = &j;
      r.label = name;
    }
    s.find("disabled")->get<Recorder>()->setEnabled(false);
    s.find("inactive")->setActive(false);
  });
  j.lines.clear();
  w.runtime.applicationPaused(true);
  w.runtime.applicationPaused(true);  // a second report of the same state changes nothing
  EXPECT_TRUE(w.runtime.isApplicationPaused());
  w.runtime.applicationPaused(false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"on.away", "on.back"}));
  // One record for each change of state, so the repeated pause report adds none.
  EXPECT_EQ(w.records("app").size(), 2u);
}

TEST(Scene, BehaviourOfAnInactiveObjectStartsWhenFirstActivated) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& o = s.create("o");
    // Deactivated before the behaviour is added, so neither enable nor start is due during the
    // build.
    o.setActive(false);
    auto& r = o.add<Recorder>();
    r.journal = &j;
    r.label = "r";
  });
  w.steps(3);
  EXPECT_TRUE(j.lines.empty());
  w.scene().find("o")->setActive(true);
  // Enable runs inside setActive itself, while start waits for the next frame and comes before the
  // first update.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.enable"}));
  w.step();
  EXPECT_EQ(j.indexOf("r.start"), 1);
  EXPECT_GT(j.indexOf("r.update"), j.indexOf("r.start"));
}

TEST(Scene, DisabledBehaviourGetsNoStepsButEnablingItLaterStartsIt) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& r = s.create("o").add<Recorder>();
    r.journal = &j;
    r.label = "r";
    r.setEnabled(false);
  });
  w.steps(3);
  // Disabling it during the build leaves no "disable" line either, since it had never been
  // enabled.
  EXPECT_TRUE(j.lines.empty());
  w.scene().find("o")->get<Recorder>()->setEnabled(true);
  w.step();
  EXPECT_EQ(j.lines[0], "r.enable");
  EXPECT_EQ(j.lines[1], "r.start");
}

TEST(Scene, DestroyingAParentTakesItsChildren) {
  TestWorld w([](sw::Scene& s) {
    auto& p = s.create("parent");
    s.create("child").setParent(&p);
    s.create("other");
  });
  sw::ObjectRef child = w.scene().find("child");
  w.scene().destroy(*w.scene().find("parent"));
  // The reference reads as empty right after destroy, with no frame in between, even though the
  // child was never named in the call.
  EXPECT_FALSE(child);
  w.step();
  ASSERT_EQ(w.scene().objects().size(), 1u);
  EXPECT_EQ(w.scene().objects()[0]->name(), "other");
}

}  // namespace
