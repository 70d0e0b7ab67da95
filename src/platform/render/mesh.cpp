/*
 * Builds the vertices and indices of simple shapes around the origin. Each shape raises its
 * segment counts to a workable minimum, adds its vertices, then joins them through addTriangle,
 * which settles the winding from the normals. Flat shapes and the torus are made facing +y and
 * turned afterwards if asked. The bounds come last, because turning moves the vertices.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a triangle wound so that its face points the way its vertex normals do.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The three vertices must already be in the mesh with their normals set. Callers may give them
  // in either order: a negative dot product means the face looks against its normals, and swapping
  // two corners turns it round.
  const MeshVertex& va = m.vertices[a];
  const MeshVertex& vb = m.vertices[b];
  const MeshVertex& vc = m.vertices[c];
  const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return std::uint32_t(m.vertices.size() - 1);
}

// A grid on a face: `right` and `up` are the picture's axes seen from outside, half sizes along
// them.
void addFace(Mesh& m, Vec3 centre, Vec3 normal, Vec3 right, Vec3 up, float halfRight, float halfUp,
             int segR, int segU) {
  // Where this face's vertices start, so that several faces can share one mesh. Both segment
  // counts must be at least 1, as they are divisors below.
  const auto base = std::uint32_t(m.vertices.size());
  for (int j = 0; j <= segU; ++j) {
    for (int i = 0; i <= segR; ++i) {
      const float s = float(i) / float(segR);
      const float t = float(j) / float(segU);
      const Vec3 p =
          centre + right * ((s * 2.0f - 1.0f) * halfRight) + up * ((t * 2.0f - 1.0f) * halfUp);
      // t grows upwards but v downwards, so the top edge of the face gets v = 0.
      addVertex(m, p, normal, {s, 1.0f - t});
    }
  }
  const auto row = std::uint32_t(segR + 1);
  for (int j = 0; j < segU; ++j) {
    for (int i = 0; i < segR; ++i) {
      // The cell's lower left corner. With segR = 2 a row has 3 vertices, so cell i = 1, j = 1
      // starts at base + 4 and the corner above it is base + 7.
      const std::uint32_t a = base + std::uint32_t(j) * row + std::uint32_t(i);
      addTriangle(m, a, a + row, a + 1);
      addTriangle(m, a + 1, a + row, a + row + 1);
    }
  }
}

// Planar texture coordinates of a flat round shape facing +y, the top of the picture at +z.
Vec2 flatUv(float x, float z, float radius) {
  // With radius 2, x = 2 gives u = 1 and z = 2 gives v = 0. The radius must not be 0.
  return {0.5f + x / (2.0f * radius), 0.5f - z / (2.0f * radius)};
}

}  // namespace

void Mesh::updateBounds() {
  float r2 = 0;
  // Starts from the first vertex, not from zero, so the box need not contain the origin. An empty
  // mesh gets a box and radius of zero.
  boxMin_ = boxMax_ = vertices.empty() ? Vec3(0.0f) : vertices.front().position;
  for (const MeshVertex& v : vertices) {
    r2 = std::max(r2, glm::dot(v.position, v.position));
    boxMin_ = glm::min(boxMin_, v.position);
    boxMax_ = glm::max(boxMax_, v.position);
  }
  // Measured from the mesh's origin, not from the middle of the box: a farthest vertex at (3,4,0)
  // gives 5.
  boundingRadius_ = std::sqrt(r2);
}

void Mesh::turnToFace(Facing facing) {
  if (facing == Facing::Up) return;
  // +y becomes -z and +z becomes +y: a proper rotation, so the winding stays right.
  for (MeshVertex& v : vertices) {
    v.position = {v.position.x, v.position.z, -v.position.y};
    v.normal = {v.normal.x, v.normal.z, -v.normal.y};
  }
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int segmentsX, int segmentsZ,
                                  Facing facing) {
  auto m = std::make_shared<Mesh>();
  segmentsX = std::max(1, segmentsX);
  segmentsZ = std::max(1, segmentsZ);
  addFace(*m, Vec3(0.0f), kUp, kRight, kForward, width * 0.5f, depth * 0.5f, segmentsX, segmentsZ);
  m->turnToFace(facing);
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
  // The depth of the plane becomes the height of the quad once it is turned.
  return plane(width, height, 1, 1, Facing::Back);
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size, bool underside) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  struct Side {
    Vec3 normal, up;
    float depth, halfRight, halfUp;
  };
  // The sizes are halves along the normal, the right axis and the up axis, so h's parts change
  // places from side to side. Sides share no vertices, which keeps normals flat and gives each the
  // whole picture: 24 vertices, or 20 without the underside.
  const Side sides[] = {
      {{0, 0, -1}, kUp, h.z, h.x, h.y},     {{0, 0, 1}, kUp, h.z, h.x, h.y},
      {{1, 0, 0}, kUp, h.x, h.z, h.y},      {{-1, 0, 0}, kUp, h.x, h.z, h.y},
      {{0, 1, 0}, kForward, h.y, h.x, h.z}, {{0, -1, 0}, -kForward, h.y, h.x, h.z},
  };
  for (const Side& s : sides) {
    if (s.normal.y < 0 && !underside) continue;
    // Right as seen by someone looking at the face from outside.
    const Vec3 right = glm::cross(s.up, -s.normal);
    addFace(*m, s.normal * s.depth, s.normal, right, s.up, s.halfRight, s.halfUp, 1, 1);
  }
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Fewer than 3 segments or 2 rings would enclose no volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * float(r) / float(rings);
    // The last column repeats the first one's positions with u = 1. Sharing them would squeeze the
    // whole picture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * kPi * float(s) / float(segments);
      const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
      addVertex(*m, n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
    }
  }
  const auto row = std::uint32_t(segments + 1);
  // With 8 segments and 4 rings, the first and last rings give 8 triangles each and the two
  // between give 16 each, 48 in all.
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = std::uint32_t(r) * row + std::uint32_t(s);
      // The pole rows collapse to a point: one triangle per segment there.
      if (r != 0) addTriangle(*m, a, a + 1, a + row);
      if (r != rings - 1) addTriangle(*m, a + 1, a + row + 1, a + row);
    }
  }
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments, bool caps) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  const float hy = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2.0f * kPi * float(s) / float(segments);
    const Vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
    const float u = float(s) / float(segments);
    // Column s keeps its top vertex at 2s and its bottom one at 2s + 1, which the side triangles
    // below rely on.
    addVertex(*m, n * radius + Vec3(0, hy, 0), n, {u, 0.0f});
    addVertex(*m, n * radius - Vec3(0, hy, 0), n, {u, 1.0f});
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = std::uint32_t(s * 2);
    addTriangle(*m, a, a + 1, a + 2);
    addTriangle(*m, a + 2, a + 1, a + 3);
  }
  if (caps) {
    for (float side : {1.0f, -1.0f}) {
      const Vec3 n{0.0f, side, 0.0f};
      // The caps need vertices of their own: their normals point along the axis, those of the side
      // point outwards.
      const std::uint32_t centre = addVertex(*m, n * hy, n, {0.5f, 0.5f});
      for (int s = 0; s < segments; ++s) {
        const float phi = 2.0f * kPi * float(s) / float(segments);
        const float x = std::cos(phi) * radius, z = std::sin(phi) * radius;
        // Negating z for the lower cap mirrors its coordinates, so the picture is not reversed
        // when seen from below.
        addVertex(*m, {x, side * hy, z}, n, flatUv(x, side * z, radius));
      }
      // The modulo closes the fan: with 6 segments the last triangle uses centre + 6 and centre +
      // 1. No repeated column is needed, as the coordinates come from the position.
      for (int s = 0; s < segments; ++s)
        addTriangle(*m, centre, centre + 1 + std::uint32_t(s),
                    centre + 1 + std::uint32_t((s + 1) % segments));
    }
  }
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::disc(float radius, int segments, Facing facing) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  // The centre is vertex 0, so the rim runs from 1 to `segments`.
  addVertex(*m, Vec3(0.0f), kUp, {0.5f, 0.5f});
  for (int s = 0; s < segments; ++s) {
    const float phi = 2.0f * kPi * float(s) / float(segments);
    const float x = std::cos(phi) * radius, z = std::sin(phi) * radius;
    addVertex(*m, {x, 0.0f, z}, kUp, flatUv(x, z, radius));
  }
  for (int s = 0; s < segments; ++s)
    addTriangle(*m, 0, 1 + std::uint32_t(s), 1 + std::uint32_t((s + 1) % segments));
  m->turnToFace(facing);
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::ring(float innerRadius, float outerRadius, int segments,
                                 Facing facing) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  for (int s = 0; s < segments; ++s) {
    const float phi = 2.0f * kPi * float(s) / float(segments);
    const float c = std::cos(phi), sn = std::sin(phi);
    // Both rims divide by the outer radius, so the ring shows what a disc of that size would, with
    // the middle left out: radii 1 and 2 put u at 0.75 and 1 where phi is 0.
    addVertex(*m, {c * innerRadius, 0.0f, sn * innerRadius}, kUp,
              flatUv(c * innerRadius, sn * innerRadius, outerRadius));
    addVertex(*m, {c * outerRadius, 0.0f, sn * outerRadius}, kUp,
              flatUv(c * outerRadius, sn * outerRadius, outerRadius));
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = std::uint32_t(s * 2);
    // Inner vertices are even and outer ones odd. The last segment wraps to the start: with 8
    // segments, s = 7 gives a = 14 and b = 0.
    const auto b = std::uint32_t(((s + 1) % segments) * 2);
    addTriangle(*m, a, a + 1, b);
    addTriangle(*m, b, a + 1, b + 1);
  }
  m->turnToFace(facing);
  m->updateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::torus(float majorRadius, float minorRadius, int majorSegments,
                                  int minorSegments, Facing facing) {
  auto m = std::make_shared<Mesh>();
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  for (int i = 0; i <= majorSegments; ++i) {
    const float phi = 2.0f * kPi * float(i) / float(majorSegments);
    const Vec3 out{std::cos(phi), 0.0f, std::sin(phi)};
    for (int j = 0; j <= minorSegments; ++j) {
      const float psi = 2.0f * kPi * float(j) / float(minorSegments);
      // Points from the centre of the tube to its surface: psi = 0 is the outer edge at
      // majorRadius + minorRadius, half a turn later the inner one at majorRadius - minorRadius.
      const Vec3 n = out * std::cos(psi) + kUp * std::sin(psi);
      addVertex(*m, out * majorRadius + n * minorRadius, n,
                {float(i) / float(majorSegments), float(j) / float(minorSegments)});
    }
  }
  // Vertices repeat at the seam in both directions, so a row is one longer than minorSegments and
  // a + row exists even for the last i.
  const auto row = std::uint32_t(minorSegments + 1);
  for (int i = 0; i < majorSegments; ++i) {
    for (int j = 0; j < minorSegments; ++j) {
      const std::uint32_t a = std::uint32_t(i) * row + std::uint32_t(j);
      addTriangle(*m, a, a + row, a + 1);
      addTriangle(*m, a + 1, a + row, a + row + 1);
    }
  }
  m->turnToFace(facing);
  m->updateBounds();
  return m;
}

}  // namespace sw
