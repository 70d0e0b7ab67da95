#include "crowd_svg.h"

#include <algorithm>
#include <cstdio>

#include "synth/rng.h"

namespace sw::art {
namespace {

using sw::synth::Rng;

// Shirts: mostly the home colours (volt, navy), then the away side (orange), then neutrals.
const char* const kShirts[] = {"#C8F31D", "#C8F31D", "#C8F31D", "#0B1F3A", "#16335C", "#FF5A1F",
                               "#FF5A1F", "#FFFFFF", "#E8283C", "#1EC8FF", "#FFC629", "#C8F31D"};
const char* const kSkins[] = {"#F3C9A5", "#E0AC80", "#C68A5E", "#9C6644", "#7A4A2E", "#F6D7BD"};
const char* const kHair[] = {"#2B1B10", "#4A2F1B", "#111111", "#8A5A2B", "#D9B26A", "#5B5B5B"};

template <std::size_t N>
const char* pick(Rng& rng, const char* const (&list)[N]) {
  return list[rng.below(static_cast<std::uint32_t>(N))];
}

// printf into the document.
template <typename... Args>
void emit(std::string& out, const char* fmt, Args... args) {
  char buf[320];
  std::snprintf(buf, sizeof buf, fmt, args...);
  out += buf;
}

// One supporter in the row whose top is `top`: arms up for some, a scarf for others.
void person(std::string& out, Rng& rng, double x, double top) {
  const char* shirt = pick(rng, kShirts);
  const char* skin = pick(rng, kSkins);
  const double w = rng.range(11.0, 15.0);
  const double headY = top + rng.range(9.0, 11.0);
  const double r = rng.range(3.8, 4.6);
  const double pose = rng.uniform();
  const double bottom = top + CrowdSvg::kRowHeight;
  if (pose < 0.22) {
    // Both arms up, cheering.
    emit(out,
         "<path d='M%.1f %.1fl-3 -10M%.1f %.1fl3 -10' stroke='%s' stroke-width='3'"
         " stroke-linecap='round'/>",
         x - w / 2 + 2, headY + 6, x + w / 2 - 2, headY + 6, shirt);
  }
  emit(out, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='4' fill='%s'/>", x - w / 2,
       headY + 4, w, bottom - headY - 4, shirt);
  emit(out, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", x, headY, r, skin);
  if (rng.uniform() < 0.6) {
    // Hair or a cap over the top of the head.
    emit(out, "<path d='M%.1f %.1fa%.1f %.1f 0 0 1 %.1f 0z' fill='%s'/>", x - r, headY - 0.5, r, r,
         2 * r, pick(rng, kHair));
  }
  if (pose > 0.85) {
    // A scarf held up over the head.
    emit(out, "<rect x='%.1f' y='%.1f' width='%.1f' height='3.5' rx='1' fill='%s'/>", x - w / 2 - 3,
         top + 1.0, w + 6, rng.uniform() < 0.5 ? "#C8F31D" : "#FF5A1F");
  }
}

}  // namespace

std::string CrowdSvg::build(int width, int height, std::uint64_t seed) {
  const int rows = std::max(1, height / kRowHeight);
  height = rows * kRowHeight;
  Rng rng(seed);
  std::string svg;
  char buf[512];
  std::snprintf(
      buf, sizeof buf,
      "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
      "<rect width='%d' height='%d' fill='#14243B'/>",
      width, height, width, height, width, height);
  svg += buf;
  for (int row = 0; row < rows; ++row) {
    const double top = row * kRowHeight;
    // The seat row behind the people: a lit step edge and a darker riser.
    std::snprintf(buf, sizeof buf,
                  "<rect x='0' y='%.1f' width='%d' height='%d' fill='#1B2F4D'/>"
                  "<rect x='0' y='%.1f' width='%d' height='2' fill='#2B4670'/>",
                  top, width, kRowHeight, top + kRowHeight - 6, width);
    svg += buf;
    // Supporters along the row, each drawn again one width to the left or right where it
    // crosses an edge, so the image tiles without a seam.
    const double x0 = rng.range(0.0, 8.0);
    double x = x0;
    // Stop a full gap short of the first one's copy on the far side.
    while (x < width + x0 - 12.5) {
      const double gap = rng.range(12.5, 17.5);
      if (rng.uniform() < 0.93) {
        Rng look(rng.next());
        for (double shift : {-1.0, 0.0, 1.0}) {
          const double px = x + shift * width;
          if (px < -20 || px > width + 20) continue;
          Rng same = look;  // the copy looks the same
          person(svg, same, px, top);
        }
      }
      x += gap;
    }
    // The front edge of the row: the seat backs of the row in front hide the waists.
    std::snprintf(buf, sizeof buf, "<rect x='0' y='%.1f' width='%d' height='4' fill='#0B1F3A'/>",
                  top + kRowHeight - 4, width);
    svg += buf;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace sw::art
