#pragma once
// Two font atlases that draw the same: same size and pixels, same metrics, every glyph of both
// faces in the same place with the same measures.

#include <gtest/gtest.h>

#include <ios>

#include "platform/gui/font_atlas.h"

inline testing::AssertionResult sameAtlas(const sw::FontAtlas& a, const sw::FontAtlas& b) {
  const sw::Texture &ta = a.texture(), &tb = b.texture();
  if (ta.width != tb.width || ta.height != tb.height)
    return testing::AssertionFailure()
           << "sizes " << ta.width << "x" << ta.height << " and " << tb.width << "x" << tb.height;
  if (ta.alpha != tb.alpha) return testing::AssertionFailure() << "the atlas pixels differ";
  for (bool bold : {false, true}) {
    if (a.ascent(bold) != b.ascent(bold) || a.lineHeight(bold) != b.lineHeight(bold))
      return testing::AssertionFailure() << "line metrics differ" << (bold ? " (bold)" : "");
    for (char32_t cp = 0x20; cp < 0x2200; ++cp) {
      const auto& ga = a.glyph(bold, cp);
      const auto& gb = b.glyph(bold, cp);
      if (!(ga.advance == gb.advance && ga.x0 == gb.x0 && ga.y0 == gb.y0 && ga.x1 == gb.x1 &&
            ga.y1 == gb.y1 && ga.uv0 == gb.uv0 && ga.uv1 == gb.uv1))
        return testing::AssertionFailure()
               << "glyph U+" << std::hex << unsigned(cp) << (bold ? " bold" : "");
    }
  }
  return testing::AssertionSuccess();
}
