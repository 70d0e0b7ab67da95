// Text: UTF-8, the font atlas, alignment and wrapping.

#include <gtest/gtest.h>

#include <algorithm>

#include "gui_fixture.h"
#include "platform/gui/font_ranges.h"
#include "platform/gui/utf8.h"

namespace {

using sw::Gui;
using sw::Rect;
using sw::Vec2;

TEST(Utf8, DecodesAndReplacesBadSequences) {
  const struct {
    // A bad sequence costs one replacement for each byte that cannot be used, and decoding resumes
    // at the next byte. So "(" after a lone C3 survives, and ED A0 80, which would spell the
    // surrogate U+D800, gives three.
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"Az", {U'A', U'z'}},
      {"\xC3\xA9", {0xE9}},                   // é
      {"\xE2\x82\xAC", {0x20AC}},             // €
      {"\xF0\x9F\x98\x80", {0x1F600}},        // four bytes
      {"\xC3", {sw::kReplacementCharacter}},  // truncated
      {"\xC3(", {sw::kReplacementCharacter, U'('}},
      {"\xC0\xAF", {sw::kReplacementCharacter, sw::kReplacementCharacter}},  // overlong
      {"\xED\xA0\x80",
       {sw::kReplacementCharacter, sw::kReplacementCharacter, sw::kReplacementCharacter}},
      {"\xFF", {sw::kReplacementCharacter}},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> got;
    // decodeUtf8 moves `i` forward itself, hence no increment here. It has to advance on bad bytes
    // too, or this loop would not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(sw::decodeUtf8(c.text, i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

struct Box {
  // Starts inside out, so the first glyph sets all four sides. With no glyphs it stays that way,
  // so check `glyphs` before relying on the sides.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  int glyphs = 0;
};

Box glyphBox(const GuiWorld& w) {
  Box b;
  for (const auto& c : w.commands()) {
    // Glyph quads are known by the address of the font atlas they sample; backgrounds and pictures
    // use other textures and are left out.
    if (c.texture != &w.gui->font().texture()) continue;
    ++b.glyphs;
    b.x0 = std::min(b.x0, c.rect.x);
    b.y0 = std::min(b.y0, c.rect.y);
    b.x1 = std::max(b.x1, c.rect.x + c.rect.w);
    b.y1 = std::max(b.y1, c.rect.y + c.rect.h);
  }
  return b;
}

TEST(GuiText, TheAtlasHoldsOneAlphaByteAPixel) {
  GuiWorld w({[](Gui&, Panel&) {}});
  const sw::FontAtlas& font = w.gui->font();
  ASSERT_TRUE(font.loaded());
  const sw::Texture& t = font.texture();
  EXPECT_TRUE(t.rgba.empty());
  ASSERT_EQ(t.alpha.size(), size_t(t.width) * size_t(t.height));
  bool someInk = false;
  for (std::uint8_t a : t.alpha) someInk |= a > 128;
  EXPECT_TRUE(someInk);
  // Accented letters have glyphs of their own; unknown characters show as '?'.
  const auto& q = font.glyph(false, U'?');
  EXPECT_NE(font.glyph(false, 0xE9).uv0, q.uv0);
  // A character the font does not hold shares the texture position of "?", whereas é must differ
  // from it, and bold A must have a place apart from regular A.
  EXPECT_EQ(font.glyph(false, 0x4E2D).uv0, q.uv0);
  EXPECT_NE(font.glyph(true, U'A').uv0, font.glyph(false, U'A').uv0);
}

// The atlas's rows end with its lowest glyph's padding: none cut off, none left empty below.
TEST(GuiText, TheAtlasEndsBelowItsLowestGlyph) {
  GuiWorld w({[](Gui&, Panel&) {}});
  const sw::FontAtlas& font = w.gui->font();
  ASSERT_TRUE(font.loaded());
  const float height = float(font.texture().height);
  float lowest = 0;
  for (bool bold : {false, true})
    for (const auto& r : sw::font_ranges::kRanges)
      for (int i = 0; i < r.count; ++i)
        lowest = std::max(lowest, font.glyph(bold, r.first + char32_t(i)).uv1.y * height);
  EXPECT_LE(lowest, height + 0.01f);
  // Allows two rows of padding under the lowest glyph, plus a little for rounding.
  EXPECT_GE(lowest + 2.01f, height) << "rows that no glyph uses are kept";
}

TEST(GuiText, AShadowedLabelDrawsItsShadowFirstOffsetUnderEachGlyph) {
  sw::GuiStyle style;
  style.normal.textColor = {0.8f, 0.9f, 0.1f, 0.5f};
  style.textShadow = {0.0f, 0.0f, 0.2f, 0.8f};
  style.shadowOffset = 3.0f;
  GuiWorld w({[&](Gui& gui, Panel&) {
    gui.setMatrix({2.0f, 2.0f, 1.0f});  // the offset is in reference pixels
    gui.label(Rect{10, 10, 400, 50}, "Hé ok", &style);
  }});
  std::vector<sw::DrawCommand> glyphs;
  for (const auto& c : w.commands())
    if (c.texture == &w.gui->font().texture()) glyphs.push_back(c);
  // Four visible characters, é being one of them, drawn twice: the first four quads are the
  // shadows and the last four the letters, so all shadows lie under all letters.
  ASSERT_EQ(glyphs.size(), 8u);
  for (size_t i = 0; i < 4; ++i) {
    const sw::DrawCommand& shadow = glyphs[i];
    const sw::DrawCommand& ink = glyphs[i + 4];
    EXPECT_EQ(shadow.uv0, ink.uv0);
    // The offset of 3 reference pixels becomes 6 on the screen under the scale of 2, while the
    // size stays that of the letter.
    EXPECT_TRUE(
        rectNear(shadow.rect, {ink.rect.x + 6.0f, ink.rect.y + 6.0f, ink.rect.w, ink.rect.h}));
    // The shadow fades with the text.
    EXPECT_EQ(shadow.color, sw::Vec4(0.0f, 0.0f, 0.2f, 0.4f));
    EXPECT_EQ(ink.color, style.normal.textColor);
  }
}

TEST(GuiText, LabelsDrawOneQuadPerVisibleCharacter) {
  GuiWorld w({[](Gui& gui, Panel&) { gui.label(Rect{10, 10, 400, 50}, "Hé ok"); }});
  EXPECT_EQ(glyphBox(w).glyphs, 4);  // the space draws nothing
  EXPECT_EQ(w.gui->traceWidgets()[0]["text"], "Hé ok");
}

TEST(GuiText, AlignmentPlacesTheTextInItsRectangle) {
  sw::GuiStyle style;
  style.fontSize = 30;
  const Rect r{100, 100, 400, 200};
  for (auto anchor :
       {sw::TextAnchor::UpperLeft, sw::TextAnchor::MiddleCenter, sw::TextAnchor::LowerRight}) {
    style.alignment = anchor;
    GuiWorld w({[&](Gui& gui, Panel&) { gui.label(r, "Swerve", &style); }});
    const Box b = glyphBox(w);
    ASSERT_EQ(b.glyphs, 6);
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    switch (anchor) {
      case sw::TextAnchor::UpperLeft:
        // The sides are measured on glyph quads, not on the line's box, so a few pixels of slack
        // are allowed, and more vertically.
        EXPECT_NEAR(b.x0, r.x, 4);
        EXPECT_LT(b.y0, r.y + 15);
        break;
      case sw::TextAnchor::MiddleCenter:
        EXPECT_NEAR(cx, r.x + r.w / 2, 4);
        EXPECT_NEAR(cy, r.y + r.h / 2, 8);
        break;
      default:
        EXPECT_NEAR(b.x1, r.x + r.w, 4);
        EXPECT_GT(b.y1, r.y + r.h - 15);
        EXPECT_LE(b.y1, r.y + r.h + 1);
        break;
    }
  }
}

TEST(GuiText, WordWrapKeepsLinesInsideTheWidth) {
  sw::GuiStyle style;
  style.fontSize = 20;
  style.wordWrap = true;
  const Rect r{0, 0, 150, 400};
  GuiWorld w(
      {[&](Gui& gui, Panel&) { gui.label(r, "the ball curves into the top corner", &style); }});
  const Box b = glyphBox(w);
  EXPECT_LE(b.x1, r.w + 1);
  // From the top of the first line to the bottom of the last is over 50 pixels, which two lines of
  // size 20 would not fill.
  EXPECT_GT(b.y1 - b.y0, 2.5f * 20);  // three lines at least
  // textSize measures the text on one line even though the style wraps. Being wider than 150, it
  // shows that the label had something to wrap.
  const Vec2 unwrapped = w.gui->textSize("the ball curves into the top corner", &style);
  EXPECT_GT(unwrapped.x, r.w);
}

TEST(GuiText, TextScalesWithTheMatrix) {
  GuiWorld w({[](Gui& gui, Panel&) {
    gui.setMatrix(sw::Vec3(2, 2, 1));
    gui.label(Rect{0, 0, 400, 100}, "I");
  }});
  const Box big = glyphBox(w);
  GuiWorld plain({[](Gui& gui, Panel&) { gui.label(Rect{0, 0, 400, 100}, "I"); }});
  const Box small = glyphBox(plain);
  // Compares the drawn heights of the same letter in two worlds, so the result does not depend on
  // the font's own measures.
  EXPECT_NEAR(big.y1 - big.y0, 2 * (small.y1 - small.y0), 0.01f);
}

// Headless, no atlas is rasterised, yet every glyph measures exactly as the drawn atlas's.
TEST(FontAtlasMetrics, WithoutPixelsEveryGlyphMeasuresAsDrawn) {
  sw::Trace trace;
  sw::Log log(trace);
  log.setEcho(false);
  sw::FontAtlas drawn, measured;
  ASSERT_TRUE(drawn.load("", log));
  // The last argument turns off the pixels; the measures must still be there, since layout without
  // a display relies on them.
  ASSERT_TRUE(measured.load("", log, false));
  EXPECT_TRUE(measured.texture().alpha.empty());
  for (bool bold : {false, true}) {
    EXPECT_EQ(measured.ascent(bold), drawn.ascent(bold));
    EXPECT_EQ(measured.lineHeight(bold), drawn.lineHeight(bold));
    // The range also takes in characters the font lacks, so the fallback glyph has to measure the
    // same as well.
    for (char32_t cp = 0x20; cp < 0x2200; ++cp) {
      const auto& a = measured.glyph(bold, cp);
      const auto& b = drawn.glyph(bold, cp);
      // Exact equality on purpose: both atlases should reach the same numbers, not close ones.
      // Texture coordinates are not compared, and the assertion stops at the first mismatch
      // instead of reporting thousands.
      ASSERT_TRUE(a.advance == b.advance && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 &&
                  a.y1 == b.y1)
          << "U+" << std::hex << unsigned(cp) << (bold ? " bold" : "");
    }
    EXPECT_EQ(measured.advance(bold, "Swerve: 1000 points!"),
              drawn.advance(bold, "Swerve: 1000 points!"));
  }
}

}  // namespace
