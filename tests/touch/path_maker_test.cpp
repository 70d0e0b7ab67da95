// Drawing a path with the finger (or the editor's mouse) through the real input module and
// the real physics ray cast, then sending the object along its smoothed curve.

#include "touch/path_maker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "touch_fixture.h"

// PathMaker's working state, for tests (the class names this probe its friend).
class PathMakerProbe {
 public:
  // Read-only views of private state: whether a drag is in progress, and the stored x and z
  // values.
  static bool dragging(const PathMaker& p) { return p.dragging; }
  static const std::vector<float>& posStoreX(const PathMaker& p) { return p.posStoreX; }
  static const std::vector<float>& posStoreZ(const PathMaker& p) { return p.posStoreZ; }
  // Writes straight into the marker array, past the normal drag, so a test can plant an object
  // that the clean-up fails to destroy. The slot is not range-checked.
  static void setMarkerSlot(PathMaker& p, int slot, sw::SceneObject* o) {
    p.arrayPathMarker[size_t(slot)] = o;
  }
};

namespace swtest {
namespace {

using sw::Vec3;
using Type = sw::InputEventType;

// The curve has to begin exactly here, so the tests compare positions with it by plain equality.
constexpr Vec3 kMoverHome{0.0f, 0.5f, -5.0f};

// SetUp loads a scene through build(), which leaves raw pointers to the scene's objects in the
// fixture. A test then feeds events a frame at a time and reads the markers, the points and the
// log. Derived fixtures change the scene by setting wallLayer or extra before they call this
// SetUp, since build() reads both while it runs.
class PathMakerTest : public TouchFixture {
 protected:
  // A 40 m square of ground (top at y = 0) seen from behind and above, so the top of the
  // picture is sky; a block 3 m high on the right; the mover with its line and marker.
  void build(sw::Scene& s) {
    // The collider is 1 m thick, so its centre at -0.5 puts the top at 0. The block likewise is 3
    // m high around y = 1.5 and covers x from 5 to 7.
    auto& ground = s.create("Ground");
    ground.setPosition({0.0f, -0.5f, 0.0f});
    ground.add<sw::BoxCollider>(Vec3(40.0f, 1.0f, 40.0f));
    auto& block = s.create("Block");
    block.setPosition({6.0f, 1.5f, 4.0f});
    block.add<sw::BoxCollider>(Vec3(2.0f, 3.0f, 2.0f));
    // A negative layer means no wall. The wall is 0.2 deep around z = 2, so the face towards the
    // camera lies at z = 1.9.
    if (wallLayer >= 0) {
      auto& wall = s.create("Wall");
      wall.setPosition({0.0f, 2.0f, 2.0f});
      wall.add<sw::BoxCollider>(Vec3(6.0f, 4.0f, 0.2f)).layer = wallLayer;
    }
    auto& camera = s.create("Camera");
    camera.setPosition({0.0f, 12.0f, -14.0f});
    camera.setEulerAngles({40.0f, 0.0f, 0.0f});
    camera.add<sw::Camera>();

    marker = &s.createTemplate("Marker");
    line = &s.create("Line").add<sw::LineRenderer>();
    // Two positions to begin with, so that a count of 0 later proves the line was cleared and not
    // merely never filled.
    line->setPositions(std::vector<Vec3>{{0, 0, 0}, {1, 1, 1}});
    auto& mover = s.create("Mover");
    mover.setPosition(kMoverHome);
    maker = &mover.add<PathMaker>();
    maker->objectPathMarker = marker;
    maker->lineRenderer = line;
    // Runs last, when the maker already has its marker and line, so a test can add to or override
    // anything set above.
    if (extra) extra(s, *maker);
  }
  void SetUp() override {
    // An ASSERT inside load() only returns from load() itself; this wrapper makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(load([this](sw::Scene& s) { build(s); }));
  }
  // Ground points along a line across the pitch, one per index.
  static Vec3 groundPoint(int i) {
    // Index 0 is (-4, 0, 2) and index 120 is (4.4, 0, 3.2), which stays short of the block's side
    // at x = 5, so the rays meet bare ground.
    return {-4.0f + 0.07f * float(i), 0.0f, 2.0f + 0.01f * float(i)};
  }
  sw::SceneObject& mover() { return *scene().find("Mover"); }
  std::vector<float> heights() {
    std::vector<float> y;
    for (const Vec3& p : maker->PointsList) y.push_back(p.y);
    return y;
  }

  int wallLayer = -1;
  std::function<void(sw::Scene&, PathMaker&)> extra;
  sw::SceneObject* marker = nullptr;
  sw::LineRenderer* line = nullptr;
  PathMaker* maker = nullptr;
};

// Heights climb during a drag, so the tap comes after one to show that the climb starts over. The
// block's top is at y = 3, yet the point must get 0.5: x and z come from the hit, the height does
// not.
TEST_F(PathMakerTest, ATapAfterADragPlacesOneMarkerAtHalfAUnitWhateverTheSurfaceAndRemovesIt) {
  press(groundPoint(0));
  for (int i = 1; i <= 3; ++i) drag(groundPoint(i));
  lift(groundPoint(3));
  ASSERT_EQ(count("Marker"), 0);

  // On top of the block, 3 m up.
  press({6.0f, 3.0f, 4.0f});
  ASSERT_EQ(count("Marker"), 1);
  ASSERT_EQ(maker->PointsList.size(), 1u);
  EXPECT_TRUE(near(maker->PointsList[0], {6.0f, 0.5f, 4.0f}, 0.02f));
  lift({6.0f, 3.0f, 4.0f});
  EXPECT_EQ(count("Marker"), 0);
  EXPECT_TRUE(maker->PointsList.empty());
}

// The press gives one point and the first 99 moves one each, which makes 100. Move 100 ends the
// drag without adding a point or a log line, and moves 101 to 120 change nothing.
TEST_F(PathMakerTest, ADragOf120MovesPlaces100MarkersWith99LogLines) {
  press(groundPoint(0));
  for (int i = 1; i <= 120; ++i) {
    drag(groundPoint(i));
    if (i == 99) {
      EXPECT_TRUE(PathMakerProbe::dragging(*maker));
    }
    if (i == 100) {
      EXPECT_FALSE(PathMakerProbe::dragging(*maker)) << "the 100th move ends it";
    }
  }
  EXPECT_EQ(count("Marker"), 100);
  std::vector<std::string> expected;
  for (int i = 1; i <= 99; ++i) expected.push_back("countDrag " + std::to_string(i));
  EXPECT_EQ(lines("log"), expected);
  // The begin and the first move both at 0.5, then 0.5 higher per move.
  std::vector<float> expectedHeights{0.5f};
  // k = 1 repeats the 0.5 of the press and k = 99 gives 49.5. Multiples of 0.5 are exact in a
  // float, so the lists can be compared for equality.
  for (int k = 1; k <= 99; ++k) expectedHeights.push_back(0.5f * float(k));
  EXPECT_EQ(heights(), expectedHeights);
  for (size_t i = 0; i < 100; ++i) {
    EXPECT_NEAR(maker->PointsList[i].x, groundPoint(int(i)).x, 0.02f) << i;
    EXPECT_NEAR(maker->PointsList[i].z, groundPoint(int(i)).z, 0.02f) << i;
  }

  // The drag is already over by now, but the markers stay until the finger lifts.
  lift(groundPoint(120));
  EXPECT_EQ(count("Marker"), 0);
  EXPECT_TRUE(maker->PointsList.empty());
  EXPECT_TRUE(lines("error").empty());
}

// Five frames pass without a touch event and the count stays at 1. The editor's mouse behaves
// differently: there each held frame counts.
TEST_F(PathMakerTest, AFingerThatRestsAddsNoPoints) {
  press(groundPoint(0));
  frames(5);
  EXPECT_EQ(count("Marker"), 1);
  drag(groundPoint(1));
  EXPECT_EQ(count("Marker"), 2);
}

TEST_F(PathMakerTest, ABeginOverTheSkyIsNotSeen) {
  // The screen is 800 pixels high with its origin at the bottom, so y = 790 is just below the top
  // edge, where the ray meets nothing. The later moves do hit the ground, but without a begin they
  // must not start a path.
  event(Type::TouchDown, {640.0f, 790.0f});
  frames();
  drag(groundPoint(1));
  drag(groundPoint(2));
  EXPECT_EQ(count("Marker"), 0);
  EXPECT_TRUE(maker->PointsList.empty());
  EXPECT_TRUE(lines("log").empty());
}

struct LayerCase {
  int layer;
  float z;  // where the point lands
};

class PathMakerLayers : public PathMakerTest, public ::testing::WithParamInterface<LayerCase> {
 protected:
  // The layer has to be in place before the base SetUp, because build() decides there whether to
  // create the wall.
  void SetUp() override {
    wallLayer = GetParam().layer;
    PathMakerTest::SetUp();
  }
};

// A wall stands between the camera and the ground point touched: it catches the ray, unless
// it is on the layer rays ignore.
TEST_P(PathMakerLayers, TheRaySkipsOnlyTheIgnoreLayer) {
  // The ray runs from (0, 12, -14) to (0, 0, 5) and passes z = 1.9 at a height of about 1.96, well
  // inside the wall's 0 to 4.
  press({0.0f, 0.0f, 5.0f});
  ASSERT_EQ(maker->PointsList.size(), 1u);
  EXPECT_NEAR(maker->PointsList[0].z, GetParam().z, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(Walls, PathMakerLayers,
                         ::testing::Values(LayerCase{0, 1.9f},
                                           LayerCase{sw::kIgnoreRaycastLayer, 5.0f}));

// Five points make a curve of ten positions, from the mover's own place to the last point drawn.
// The finger stays down throughout and lifts only after the run, which must cause no error.
TEST_F(PathMakerTest, DoMovementDrawsTheCurveRunsTheObjectAlongItAndClearsUp) {
  // This local hides the fixture's count(), hence the this->count further down.
  const int count = 5;
  press(groundPoint(0));
  for (int i = 1; i < count; ++i) drag(groundPoint(10 * i));
  // A copy, so it stays valid whatever doMovement does to the list.
  const Vec3 last = maker->PointsList.back();

  maker->doMovement(0.0f);
  ASSERT_EQ(line->positionCount(), 2 * count);
  EXPECT_EQ(line->position(0), kMoverHome);
  EXPECT_EQ(line->position(2 * count - 1), last);
  EXPECT_EQ(line->startColor, sw::Vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
  EXPECT_EQ(line->endColor, sw::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(line->startWidth, 0.5f);
  EXPECT_EQ(line->endWidth, 0.5f);
  EXPECT_EQ(this->count("Marker"), 0) << "the markers go at once";
  ASSERT_EQ(maker->getPoints().size(), size_t(2 * count));
  EXPECT_EQ(maker->getPoints().front(), kMoverHome);

  // Called between frames, the tween starts in the next one, which counts no time.
  frames();
  seconds(0.5f);
  const Vec3 halfway = mover().position();
  // More than one unit from both ends at half time shows that the object travels and does not
  // jump.
  EXPECT_GT(glm::distance(halfway, kMoverHome), 1.0f);
  EXPECT_GT(glm::distance(halfway, last), 1.0f);
  seconds(0.5f);
  EXPECT_TRUE(near(mover().position(), last)) << "the run takes 1 s";
  EXPECT_EQ(line->positionCount(), 2 * count) << "the line stays for 1.5 s";
  seconds(0.5f);
  EXPECT_EQ(line->positionCount(), 0);

  lift(groundPoint(40));
  EXPECT_TRUE(lines("error").empty());
  EXPECT_TRUE(lines("warning").empty());
}

// The lift empties the list before doMovement is called. Waiting 2 s, longer than the 1 s run,
// shows that no late movement starts either.
TEST_F(PathMakerTest, DoMovementWithNoPointsChangesNothingAndWarnsOnce) {
  press(groundPoint(0));
  drag(groundPoint(5));
  lift(groundPoint(5));
  maker->doMovement(0.0f);
  EXPECT_EQ(lines("warning").size(), 1u);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_FALSE(tweens.isTweening(mover()));
  seconds(2.0f);
  EXPECT_EQ(mover().position(), kMoverHome);
  EXPECT_TRUE(lines("error").empty());
}

TEST_F(PathMakerTest, ACancelledTouchEndsTheDragEvenOverTheSky) {
  press(groundPoint(0));
  for (int i = 1; i <= 6; ++i) drag(groundPoint(i));
  // Off the ground (ignored), then the system takes the finger away.
  event(Type::TouchMove, {640.0f, 790.0f});
  frames();
  // One press and six moves make seven; the move over the sky added none.
  ASSERT_EQ(count("Marker"), 7);
  input.cancelAll();
  frames();
  EXPECT_EQ(count("Marker"), 0);
  EXPECT_TRUE(maker->PointsList.empty());
  EXPECT_FALSE(PathMakerProbe::dragging(*maker));

  // The next drag starts afresh.
  frames();
  press(groundPoint(20));
  EXPECT_EQ(maker->PointsList.size(), 1u);
  EXPECT_EQ(count("Marker"), 1);
}

// The drag fills only four slots, so an error for slot 50 also shows that the clean-up goes beyond
// the points drawn.
TEST_F(PathMakerTest, AMarkerThatCannotBeDestroyedIsLoggedAndTheOthersStillGo) {
  press(groundPoint(0));
  for (int i = 1; i <= 3; ++i) drag(groundPoint(i));
  // The template itself lands in a slot: it is not an object of the running scene.
  PathMakerProbe::setMarkerSlot(*maker, 50, marker);
  lift(groundPoint(3));
  EXPECT_EQ(count("Marker"), 0);
  const auto errors = lines("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Marker'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("slot 50"), std::string::npos) << errors[0];
}

// Splits at commas. strtof skips leading blanks, so "1.5, 2" gives 1.5 and 2; empty text gives an
// empty list.
std::vector<float> parseList(const std::string& text) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::strtof(item.c_str(), nullptr));
  return out;
}

TEST_F(PathMakerTest, TheRKeyWritesThePointsOfTheDragWithDoMovement) {
  press(groundPoint(0));
  drag(groundPoint(7));
  drag(groundPoint(14));
  // Taken from the first drag. The second one touches the same pixels, so it must produce the same
  // numbers.
  std::vector<float> xs, zs;
  for (const Vec3& p : maker->PointsList) {
    xs.push_back(p.x);
    zs.push_back(p.z);
  }
  maker->doMovement(0.0f);
  EXPECT_EQ(lines("log").size(), 2u) << "no position line without the key";
  lift(groundPoint(14));

  press(groundPoint(0));
  drag(groundPoint(7));
  drag(groundPoint(14));
  event(Type::Key, {}, 'r');
  // The key is an event like the others and is seen only when a frame runs, so this must come
  // before doMovement.
  frames();
  maker->doMovement(0.0f);
  const auto log = lines("log");
  ASSERT_FALSE(log.empty());
  const std::string& text = log.back();
  const std::string head = "posStoreX ", middle = " : posStoreZ ";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  const size_t split = text.find(middle);
  ASSERT_NE(split, std::string::npos) << text;
  // Equality without a tolerance: the logged text must keep enough digits to read back as the same
  // floats.
  EXPECT_EQ(parseList(text.substr(head.size(), split - head.size())), xs) << text;
  EXPECT_EQ(parseList(text.substr(split + middle.size())), zs) << text;
}

TEST_F(PathMakerTest, InTheEditorTheMouseButtonDrawsAndEachHeldFrameIsAMove) {
  // SetUp has already loaded the scene, so the flag must take effect on a PathMaker that exists.
  rt.platform().editor = true;
  input.setMouseActsAsTouch(false);
  event(Type::MouseDown, pixel(groundPoint(0)));
  frames();
  EXPECT_EQ(count("Marker"), 1);
  // One marker from the press plus one for each of three held frames.
  frames(3);
  EXPECT_EQ(count("Marker"), 4) << "held counts as a move, moved or not";
  event(Type::MouseMove, pixel(groundPoint(30)));
  frames();
  ASSERT_EQ(count("Marker"), 5);
  EXPECT_NEAR(maker->PointsList.back().x, groundPoint(30).x, 0.02f);
  event(Type::MouseUp, pixel(groundPoint(30)));
  frames();
  EXPECT_EQ(count("Marker"), 0);
  // Finger events are not read in the editor.
  press(groundPoint(0));
  EXPECT_EQ(count("Marker"), 0);
}

// Sets extra before the base SetUp, so the maker has its curve points and trans objects when it
// starts.
class PathMakerCreation : public PathMakerTest {
 protected:
  void SetUp() override {
    extra = [this](sw::Scene& s, PathMaker& m) {
      // The nines mark the entries that should be overwritten; the ones and twos must survive.
      m.pointsForCurve = {{9, 9, 9}, {1, 1, 1}, {2, 2, 2}, {9, 9, 9}, {9, 9, 9}};
      for (int i = 0; i < 3; ++i) {
        auto& t = s.create("Trans" + std::to_string(i));
        t.setPosition({float(i), 10.0f, 0.0f});
        m.trans.push_back(&t);
      }
    };
    PathMakerTest::SetUp();
  }
};

TEST_F(PathMakerCreation, HidesTheLineAndCopiesTheThreeTransPositions) {
  EXPECT_EQ(line->positionCount(), 0);
  // The three trans positions land at indices 0, 3 and 4, in that order.
  const std::vector<Vec3> expected{{0, 10, 0}, {1, 1, 1}, {2, 2, 2}, {1, 10, 0}, {2, 10, 0}};
  EXPECT_EQ(maker->pointsForCurve, expected);
}

}  // namespace
}  // namespace swtest
