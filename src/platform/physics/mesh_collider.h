#pragma once
// A static triangle mesh for odd shapes (terrain, stands). Static only: on an object with a
// RigidBody it is left out, with a warning.

#include <cstdint>
#include <vector>

#include "collider.h"

namespace sw {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  MeshCollider() = default;
  // Triangles as three vertex indices each, in the object's frame.
  MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
      : vertices(std::move(vertices)), indices(std::move(indices)) {}

  // Vertex positions in the object's frame, before scale.
  std::vector<Vec3> vertices;
  // Three indices into `vertices` per triangle.
  std::vector<std::uint32_t> indices;

  Kind kind() const override { return Kind::Mesh; }
};

}  // namespace sw
