// What the game draws with on the page: a 2D canvas context addressed in its own device pixels. The
// page's side is a handful of short calls (JsCanvas); tests put a recording canvas in its place.
#pragma once

#include <string_view>

#include "platform/Geometry.h"

namespace quorby {

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Fills the pixels left <= x < right, top <= y < bottom.
    virtual void FillRect(const Rect& rc, Color color) = 0;
    // Latin-1 text in the CSS font with the left end of its baseline at (x, baseline), clipped to `clip`,
    // without kerning or ligatures: a line is as wide as its characters' advances (TextWidth).
    virtual void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                          const Rect& clip) = 0;
};

} // namespace quorby
