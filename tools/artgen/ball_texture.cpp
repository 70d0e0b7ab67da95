#include "ball_texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sw::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const double kPhi = (1.0 + std::sqrt(5.0)) / 2.0;

struct V3 {
  double x, y, z;
};

V3 unit(V3 v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

double dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

struct Face {
  V3 normal;
  double distance;  // of the face plane from the centre
  bool pentagon;
};

// Every (±a, ±b, ±c) with its cyclic permutations, duplicates removed (zeros have no sign).
std::vector<V3> cyclicSigned(double a, double b, double c) {
  std::vector<V3> out;
  const double base[3] = {a, b, c};
  for (int rot = 0; rot < 3; ++rot) {
    for (int s = 0; s < 8; ++s) {
      double v[3];
      for (int k = 0; k < 3; ++k) v[k] = base[(k + rot) % 3] * ((s >> k) & 1 ? -1.0 : 1.0);
      V3 p{v[0], v[1], v[2]};
      bool seen = false;
      for (const V3& q : out)
        if (std::fabs(q.x - p.x) + std::fabs(q.y - p.y) + std::fabs(q.z - p.z) < 1e-9) seen = true;
      if (!seen) out.push_back(p);
    }
  }
  return out;
}

// The 32 faces, each with the plane distance read off the polyhedron's own vertices, so the
// seams land where a real ball's stitching is.
const std::vector<Face>& faces() {
  static const std::vector<Face> all = [] {
    std::vector<V3> verts;
    for (const auto& set : {cyclicSigned(0, 1, 3 * kPhi), cyclicSigned(1, 2 + kPhi, 2 * kPhi),
                            cyclicSigned(kPhi, 2, kPhi * kPhi * kPhi)})
      verts.insert(verts.end(), set.begin(), set.end());
    std::vector<Face> f;
    auto addFaces = [&](const std::vector<V3>& normals, bool pentagon) {
      for (const V3& n0 : normals) {
        const V3 n = unit(n0);
        double d = -1e9;
        for (const V3& v : verts) d = std::max(d, dot(v, n));
        f.push_back({n, d, pentagon});
      }
    };
    addFaces(cyclicSigned(0, 1, kPhi), true);
    std::vector<V3> hex = cyclicSigned(1, 1, 1);
    const auto rest = cyclicSigned(0, kPhi, 1 / kPhi);
    hex.insert(hex.end(), rest.begin(), rest.end());
    addFaces(hex, false);
    return f;
  }();
  return all;
}

struct Rgb {
  double r, g, b;
};

Rgb colourOf(BallTexture::Panel p) {
  switch (p) {
    case BallTexture::Panel::Pentagon:
      return {0x0B / 255.0, 0x1F / 255.0, 0x3A / 255.0};
    case BallTexture::Panel::PentagonRim:
      return {0xC8 / 255.0, 0xF3 / 255.0, 0x1D / 255.0};
    case BallTexture::Panel::Hexagon:
      return {0xF4 / 255.0, 0xF6 / 255.0, 0xF8 / 255.0};
    case BallTexture::Panel::Seam:
      return {0x55 / 255.0, 0x5F / 255.0, 0x6B / 255.0};
  }
  return {1, 0, 1};
}

}  // namespace

BallTexture::Panel BallTexture::classify(double x, double y, double z) {
  const V3 p{x, y, z};
  // The ray from the centre meets the face whose plane it reaches first: the largest
  // (p . n) / d. The runner-up tells how close the point is to an edge.
  double best = -1e9, second = -1e9;
  bool pentagon = false;
  for (const Face& f : faces()) {
    const double k = dot(p, f.normal) / f.distance;
    if (k > best) {
      second = best;
      best = k;
      pentagon = f.pentagon;
    } else if (k > second) {
      second = k;
    }
  }
  const double edge = 1.0 - second / best;  // 0 on an edge, grows towards the face centre
  if (edge < 0.006) return Panel::Seam;
  if (pentagon) return edge < 0.03 ? Panel::PentagonRim : Panel::Pentagon;
  return Panel::Hexagon;
}

void BallTexture::direction(double u, double v, double& x, double& y, double& z) {
  const double lon = (u - 0.5) * 2.0 * kPi, lat = (0.5 - v) * kPi;
  x = std::cos(lat) * std::sin(lon);
  y = std::sin(lat);
  z = std::cos(lat) * std::cos(lon);
}

void BallTexture::toBall(double& /*x*/, double& y, double& z) {
  // Tilt about x so the poles sit in the middle of two hexagons: a pole on a seam would
  // smear the seam across the texture's top and bottom rows.
  static const double len = std::sqrt(kPhi * kPhi + 1.0 / (kPhi * kPhi));
  static const double c = kPhi / len, s = (1.0 / kPhi) / len;
  const double y0 = y, z0 = z;
  y = y0 * c - z0 * s;
  z = y0 * s + z0 * c;
}

std::vector<std::uint8_t> BallTexture::render(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
  constexpr int kSub = 3;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          double x, y, z;
          direction((px + (sx + 0.5) / kSub) / width, (py + (sy + 0.5) / kSub) / height, x, y, z);
          toBall(x, y, z);
          const Rgb c = colourOf(classify(x, y, z));
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
        }
      }
      const double n = kSub * kSub;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
      out[0] = static_cast<std::uint8_t>(std::lround(sum.r / n * 255.0));
      out[1] = static_cast<std::uint8_t>(std::lround(sum.g / n * 255.0));
      out[2] = static_cast<std::uint8_t>(std::lround(sum.b / n * 255.0));
    }
  }
  return rgba;
}

}  // namespace sw::art
