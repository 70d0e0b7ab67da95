#pragma once
// Triangle meshes, generated once when a scene is built and shared by the renderers that show
// them. Every generator centres its shape on the origin. Winding: seen from the side a face's
// normal points to, cross(b - a, c - a) points along the normal (the renderer's front face).
// Texture coordinates follow the picture: v = 0 is the top row of the image.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace sw {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

// Which way a flat shape (plane, disc, ring) or the axis of a torus points.
enum class Facing {
  Up,    // +y: ground, markings, the ball's shadow
  Back,  // -z: towards the kicker (popups, nets, boards, targets)
};

class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Radius of the sphere about the origin that holds every vertex (for culling).
  float boundingRadius() const { return boundingRadius_; }
  // Corners of the box that holds every vertex.
  Vec3 boxMin() const { return boxMin_; }
  Vec3 boxMax() const { return boxMax_; }
  int triangleCount() const { return int(indices.size() / 3); }
  // Recomputes the bounds after editing the vertices by hand.
  void updateBounds();

  // A flat rectangle of `width` (x) by `depth`, split into segments; u runs along +x and the
  // top of the picture is towards +z (Up) or +y (Back).
  static std::shared_ptr<Mesh> plane(float width = 1.0f, float depth = 1.0f, int segmentsX = 1,
                                     int segmentsZ = 1, Facing facing = Facing::Up);
  // A rectangle facing the kicker (-z), the picture upright: a plane facing Back.
  static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f);
  // A box of the given edge lengths; each face shows the whole picture. Without its underside
  // for what stands on the ground (the face never shows).
  static std::shared_ptr<Mesh> box(Vec3 size = Vec3(1.0f), bool underside = true);
  // A UV sphere: `segments` around y, `rings` from pole to pole (at least 3 and 2).
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // A cylinder along y, centred, with or without its two caps.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24,
                                        bool caps = true);
  // A filled circle.
  static std::shared_ptr<Mesh> disc(float radius = 0.5f, int segments = 32,
                                    Facing facing = Facing::Up);
  // A flat annulus between two radii.
  static std::shared_ptr<Mesh> ring(float innerRadius = 0.4f, float outerRadius = 0.5f,
                                    int segments = 32, Facing facing = Facing::Up);
  // A torus around the facing axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
  static std::shared_ptr<Mesh> torus(float majorRadius = 0.4f, float minorRadius = 0.1f,
                                     int majorSegments = 32, int minorSegments = 12,
                                     Facing facing = Facing::Up);

 private:
  void turnToFace(Facing facing);
  float boundingRadius_ = 0.0f;
  Vec3 boxMin_{0.0f}, boxMax_{0.0f};
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace sw
