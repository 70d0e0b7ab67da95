/*
 * Turns one collider and a scale into a Bullet shape plus the offset of its centre. The build step
 * picks a branch by collider kind, rejects sizes that are not finite, bakes the scale into the
 * dimensions and hands the new shape to the entry that owns it. Meshes take a longer path that
 * checks indices and vertices before copying triangles. Failures log a warning and yield null, so
 * callers must test the result.
 */
#include "shape_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "box_collider.h"
#include "bullet_convert.h"
#include "capsule_collider.h"
#include "cylinder_collider.h"
#include "mesh_collider.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "sphere_collider.h"

namespace sw {
namespace {

constexpr float kDefaultMargin = 0.04f;

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet keeps box and cylinder margins inside the shape; a margin thicker than half the
// shape turns it inside out, so thin slabs and posts get a thinner one.
void fitMargin(btConvexInternalShape& shape, float smallestHalfExtent) {
  // A half extent of 0.05 gets a margin of 0.025; from 0.08 upwards the default 0.04 applies.
  shape.setMargin(std::min(kDefaultMargin, 0.5f * smallestHalfExtent));
}

// Radius scale and length scale of a round shape along `axis`.
void roundScale(Vec3 scale, int axis, float& radial, float& axial) {
  // Absolute values make a mirrored axis count by its size. With scale (2, 3, -4) and axis 1,
  // axial is 3 and radial is the larger of 4 and 2, so 4.
  const Vec3 s = glm::abs(scale);
  axial = s[axis];
  radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

// The entry owns the shape from here on; the returned pointer is only borrowed and must not be
// deleted.
btCollisionShape* own(PhysicsEntry& entry, btCollisionShape* shape) {
  entry.shapes.emplace_back(shape);
  return shape;
}

btCollisionShape* buildMesh(const MeshCollider& mesh, Vec3 scale, PhysicsEntry& entry, Log& log,
                            const std::string& name) {
  // Integer division drops an incomplete last triangle: 8 indices make 2 triangles and leave 2
  // over.
  const size_t triangles = mesh.indices.size() / 3;
  if (triangles == 0) {
    log.warning("MeshCollider on '" + name +
                "' has no triangles; give it vertices and three indices per triangle");
    return nullptr;
  }
  if (mesh.indices.size() % 3 != 0)
    log.warning("MeshCollider on '" + name +
                "' has an index count that is not a multiple of 3; the last " +
                std::to_string(mesh.indices.size() % 3) + " are ignored");
  // Must come before the copy loop, which indexes the vertices unchecked. Leftover indices past
  // the last whole triangle are not tested, since they are not read either.
  for (size_t i = 0; i < triangles * 3; ++i) {
    if (mesh.indices[i] >= mesh.vertices.size()) {
      log.warning("MeshCollider on '" + name + "' has index " + std::to_string(mesh.indices[i]) +
                  " but only " + std::to_string(mesh.vertices.size()) +
                  " vertices; the collider is left out");
      return nullptr;
    }
  }
  // Looks at all vertices, so a bad one rejects the mesh even if no triangle uses it.
  for (const Vec3& v : mesh.vertices) {
    if (!finite(v)) {
      log.warning("MeshCollider on '" + name +
                  "' has a vertex that is not a finite number; the collider is left out");
      return nullptr;
    }
  }
  // 32-bit indices, and three floats a vertex instead of four.
  auto tm = std::make_unique<btTriangleMesh>(true, false);
  for (size_t t = 0; t < triangles; ++t) {
    const Vec3 a = mesh.vertices[mesh.indices[t * 3]] * scale;
    const Vec3 b = mesh.vertices[mesh.indices[t * 3 + 1]] * scale;
    const Vec3 c = mesh.vertices[mesh.indices[t * 3 + 2]] * scale;
    // The last argument turns off the search for duplicate vertices, so shared corners are stored
    // once per triangle.
    tm->addTriangle(toBt(a), toBt(b), toBt(c), false);
  }
  auto* shape = new btBvhTriangleMeshShape(tm.get(), true);
  // The Bullet shape keeps a plain pointer to the triangle data, so the entry has to hold that
  // data for as long as the shape. Moving the unique_ptr leaves the address unchanged.
  entry.meshes.push_back(std::move(tm));
  return own(entry, shape);
}

}  // namespace

Vec3 ShapeFactory::worldScale(const SceneObject& object) {
  // The first three columns are the object's axes in the world. Their lengths ignore rotation and
  // are never negative, so mirroring is lost here.
  const Mat4 m = object.worldMatrix();
  return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

btCollisionShape* ShapeFactory::build(const Collider& collider, Vec3 scale, PhysicsEntry& entry,
                                      Log& log, btTransform& offset) {
  // Set first, so the caller gets a valid transform even when null is returned.
  offset.setIdentity();
  const std::string& name = collider.object().name();
  auto unusable = [&](const char* what) -> btCollisionShape* {
    log.warning(std::string(what) + " on '" + name +
                "' has a size that is not a finite number; the collider is left out");
    return nullptr;
  };
  switch (collider.kind()) {
    case Collider::Kind::Box: {
      const auto& c = static_cast<const BoxCollider&>(collider);
      if (!finite(c.size) || !finite(c.center)) return unusable("BoxCollider");
      // Bullet takes half extents: size (2, 1, 4) at scale (1, -2, 1) gives (1, 1, 2).
      const Vec3 half = glm::abs(c.size * scale) * 0.5f;
      // The centre keeps the sign of the scale, unlike the size, so a mirrored axis moves it to
      // the other side.
      offset.setOrigin(toBt(c.center * scale));
      auto* box = new btBoxShape(toBt(half));
      fitMargin(*box, std::min({half.x, half.y, half.z}));
      return own(entry, box);
    }
    case Collider::Kind::Sphere: {
      const auto& c = static_cast<const SphereCollider&>(collider);
      if (!std::isfinite(c.radius) || !finite(c.center)) return unusable("SphereCollider");
      const Vec3 s = glm::abs(scale);
      offset.setOrigin(toBt(c.center * scale));
      // A Bullet sphere cannot be stretched: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      return own(entry, new btSphereShape(std::abs(c.radius) * std::max({s.x, s.y, s.z})));
    }
    case Collider::Kind::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(collider);
      if (!std::isfinite(c.radius) || !std::isfinite(c.height) || !finite(c.center))
        return unusable("CapsuleCollider");
      // Keeps the axis a valid index for the scale lookup: -1 becomes X and 7 becomes Z.
      const int axis = std::clamp(c.direction, 0, 2);
      float radial = 1, axial = 1;
      roundScale(scale, axis, radial, axial);
      const float r = std::abs(c.radius) * radial;
      // The collider's height includes both caps, while Bullet wants the distance between the cap
      // centres. Height 2 with radius 0.5 leaves 1; height 0.5 with the same radius would go
      // negative, so it stops at 0 and the capsule is a sphere.
      const float between = std::max(0.0f, std::abs(c.height) * axial - 2.0f * r);
      offset.setOrigin(toBt(c.center * scale));
      if (axis == 0) return own(entry, new btCapsuleShapeX(r, between));
      if (axis == 2) return own(entry, new btCapsuleShapeZ(r, between));
      return own(entry, new btCapsuleShape(r, between));
    }
    case Collider::Kind::Cylinder: {
      const auto& c = static_cast<const CylinderCollider&>(collider);
      if (!std::isfinite(c.radius) || !std::isfinite(c.height) || !finite(c.center))
        return unusable("CylinderCollider");
      const int axis = std::clamp(c.direction, 0, 2);
      float radial = 1, axial = 1;
      roundScale(scale, axis, radial, axial);
      const float r = std::abs(c.radius) * radial;
      // Half of the full height, since a cylinder has no caps to subtract. It goes into the
      // component of the chosen axis below.
      const float h = std::abs(c.height) * axial * 0.5f;
      offset.setOrigin(toBt(c.center * scale));
      btCylinderShape* cyl = nullptr;
      if (axis == 0)
        cyl = new btCylinderShapeX(btVector3(h, r, r));
      else if (axis == 2)
        cyl = new btCylinderShapeZ(btVector3(r, r, h));
      else
        cyl = new btCylinderShape(btVector3(r, h, r));
      fitMargin(*cyl, std::min(r, h));
      return own(entry, cyl);
    }
    case Collider::Kind::Mesh:
      return buildMesh(static_cast<const MeshCollider&>(collider), scale, entry, log, name);
  }
  return nullptr;
}

float ShapeFactory::innerRadius(const btCollisionShape& shape) {
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return static_cast<const btSphereShape&>(shape).getRadius();
  btTransform identity;
  identity.setIdentity();
  btVector3 lo, hi;
  shape.getAabb(identity, lo, hi);
  // Half the sides of the bounding box at identity, the smallest of which is the answer: a box
  // with half extents (1, 0.2, 3) gives 0.2.
  const btVector3 half = (hi - lo) * 0.5f;
  return std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
}

}  // namespace sw
