// Generated meshes: sizes, counts, unit normals pointing outwards, faces wound the way the
// renderer culls, and pictures the right way up.
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using sw::Facing;
using sw::Mesh;
using sw::Vec3;

// One generated shape and what it must measure. The mesh is built inside the test body through
// make, so listing a case costs nothing until it runs; vertices and triangles are exact counts,
// while radius is compared within 1e-4.
struct Case {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  size_t vertices;
  size_t triangles;
  float radius;  // bounding radius
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name instead
// of dumping the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<Case> {};

TEST_P(MeshShapes, CountsNormalsWindingAndBounds) {
  const Case& c = GetParam();
  const auto m = c.make();
  EXPECT_EQ(m->vertices.size(), c.vertices);
  EXPECT_EQ(size_t(m->triangleCount()), c.triangles);
  EXPECT_NEAR(m->boundingRadius(), c.radius, 1e-4f);
  // A fatal assertion, because the winding loop below looks vertices up by these indices and would
  // read out of bounds with a bad one.
  for (auto i : m->indices) ASSERT_LT(i, m->vertices.size());
  for (const auto& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  int wrong = 0, degenerate = 0;
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    const auto& a = m->vertices[m->indices[t]];
    const auto& b = m->vertices[m->indices[t + 1]];
    const auto& d = m->vertices[m->indices[t + 2]];
    // The cross product's direction follows the winding order, so it must lie on the same side as
    // the sum of the three corner normals; its length is twice the triangle's area.
    const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    // A triangle without area has a zero cross product, whose dot product would also pass the <= 0
    // test, so it is counted apart before the winding is judged.
    if (glm::length(face) < 1e-9f)
      ++degenerate;
    else if (glm::dot(face, a.normal + b.normal + d.normal) <= 0)
      ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "triangles facing against their normals";
  EXPECT_EQ(degenerate, 0);
}

constexpr float kHalfDiag = 0.70710678f;

// Counts follow from the grids: a plane of 2 by 3 cells has 3 * 4 = 12 vertices and 2 * 3 * 2 = 12
// triangles. A sphere's two pole rows give one triangle a segment instead of two, hence 12 * 7 * 2
// for 8 rows. Each cylinder cap adds 17 vertices and 16 triangles.
INSTANTIATE_TEST_SUITE_P(
    Generated, MeshShapes,
    ::testing::Values(
        Case{"plane", [] { return Mesh::plane(2, 4, 2, 3); }, 12, 12, std::sqrt(1.0f + 4.0f)},
        Case{"quad", [] { return Mesh::quad(); }, 4, 2, kHalfDiag},
        Case{"box", [] { return Mesh::box(Vec3(1, 2, 3)); }, 24, 12,
             std::sqrt(0.25f + 1.0f + 2.25f)},
        Case{"box without its underside", [] { return Mesh::box(Vec3(1, 2, 3), false); }, 20, 10,
             std::sqrt(0.25f + 1.0f + 2.25f)},
        Case{"sphere", [] { return Mesh::sphere(0.5f, 12, 8); }, 13 * 9, 12 * 7 * 2, 0.5f},
        Case{"cylinder", [] { return Mesh::cylinder(0.5f, 1.0f, 16); }, 34 + 2 * 17, 16 * 4,
             kHalfDiag},
        Case{"open cylinder", [] { return Mesh::cylinder(0.5f, 1.0f, 16, false); }, 34, 32,
             kHalfDiag},
        Case{"disc", [] { return Mesh::disc(0.5f, 20); }, 21, 20, 0.5f},
        Case{"ring", [] { return Mesh::ring(0.3f, 0.5f, 20, Facing::Back); }, 40, 40, 0.5f},
        Case{"torus", [] { return Mesh::torus(0.4f, 0.1f, 16, 8); }, 17 * 9, 16 * 8 * 2, 0.5f}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces are
      // replaced.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Mesh, BoxNormalsPointAwayFromTheCentre) {
  const auto m = Mesh::box(Vec3(1.0f));
  for (const auto& v : m->vertices) EXPECT_NEAR(glm::dot(v.normal, v.position), 0.5f, 1e-5f);
}

// Standing on the ground it draws the same faces: the box's own, bit for bit, but the one
// looking down.
TEST(Mesh, ABoxWithoutItsUndersideHasEveryOtherFaceOfTheBox) {
  const auto box = Mesh::box(Vec3(1, 2, 3)), slab = Mesh::box(Vec3(1, 2, 3), false);
  auto corners = [](const Mesh& m, size_t t) {
    std::array<std::array<float, 8>, 3> c{};
    for (size_t k = 0; k < 3; ++k) {
      const auto& v = m.vertices[m.indices[t * 3 + k]];
      c[k] = {v.position.x, v.position.y, v.position.z, v.normal.x,
              v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
    }
    return c;
  };
  size_t matched = 0;
  for (size_t t = 0; t < box->indices.size() / 3; ++t) {
    // The underside's two triangles are skipped without advancing matched, so the remaining ten
    // must come in the same order in both meshes.
    if (box->vertices[box->indices[t * 3]].normal.y < -0.5f) continue;
    ASSERT_LT(matched, slab->indices.size() / 3);
    EXPECT_EQ(corners(*slab, matched), corners(*box, t)) << "triangle " << t;
    ++matched;
  }
  EXPECT_EQ(matched, slab->indices.size() / 3);
  EXPECT_EQ(slab->boxMin(), box->boxMin());
  EXPECT_EQ(slab->boxMax(), box->boxMax());
}

TEST(Mesh, SphereNormalsAreRadial) {
  const auto m = Mesh::sphere(2.0f, 10, 6);
  for (const auto& v : m->vertices) {
    EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(v.normal, v.position / 2.0f), 1.0f, 1e-4f);
  }
}

TEST(Mesh, FacingBackTurnsFlatShapesTowardsTheKicker) {
  for (const auto& m :
       {Mesh::plane(1, 1, 1, 1, Facing::Back), Mesh::disc(0.5f, 12, Facing::Back), Mesh::quad()}) {
    for (const auto& v : m->vertices) {
      EXPECT_NEAR(v.position.z, 0.0f, 1e-6f);
      EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);
    }
  }
  // The torus's axis goes with it: its tube circles the z axis.
  const auto torus = Mesh::torus(0.4f, 0.1f, 12, 6, Facing::Back);
  // The tolerance is the tube's radius: distances from the z axis may run from 0.3 to 0.5. Around
  // another axis, some vertices would come much closer to z and fail.
  for (const auto& v : torus->vertices)
    EXPECT_NEAR(std::hypot(v.position.x, v.position.y), 0.4f, 0.1f + 1e-5f);
}

TEST(Mesh, PicturesAreUprightOnQuadsAndPlanes) {
  // The top row of the picture (v = 0) is up on a quad and far (+z) on a ground plane; u runs
  // along +x on both.
  const auto quad = Mesh::quad(2, 2), plane = Mesh::plane(2, 2);
  for (const auto& v : quad->vertices) {
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 0 ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 0 ? 1.0f : 0.0f);
  }
  for (const auto& v : plane->vertices) {
    EXPECT_FLOAT_EQ(v.uv.y, v.position.z > 0 ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 0 ? 1.0f : 0.0f);
  }
}

TEST(Mesh, SidesOfABoxShowThePictureUprightFromOutside) {
  // Seen from outside each side face, u grows to the viewer's right and v = 0 is at the top.
  const auto m = Mesh::box(Vec3(1.0f));
  // Relies on the box storing its four side faces first, four vertices each. For a face with
  // normal -z, right comes out as +x.
  for (size_t f = 0; f < 4; ++f) {
    const auto* v = &m->vertices[f * 4];
    const Vec3 n = v[0].normal;
    const Vec3 right = glm::cross(sw::kUp, -n);  // right of someone facing the face
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(v[i].uv.y, v[i].position.y > 0 ? 0.0f : 1.0f);
      EXPECT_FLOAT_EQ(v[i].uv.x, glm::dot(v[i].position, right) > 0 ? 1.0f : 0.0f);
    }
  }
}

TEST(Mesh, TooFewSegmentsAreRaisedToTheLeastThatMakesAShape) {
  // The sphere is raised to 3 segments and 2 rows, both of them pole rows, giving 6 triangles; the
  // plane's 0 and -4 both become 1.
  EXPECT_EQ(Mesh::sphere(1.0f, 1, 1)->triangleCount(), 3 * 1 * 2);
  EXPECT_EQ(Mesh::disc(1.0f, 0)->triangleCount(), 3);
  EXPECT_EQ(Mesh::plane(1, 1, 0, -4)->triangleCount(), 2);
}

}  // namespace
