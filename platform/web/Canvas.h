// What the game draws with on the page: a 2D canvas context addressed in its own device pixels. The
// page's side is a handful of short calls (JsCanvas); tests put a recording canvas in its place.
#pragma once

#include <array>
#include <string_view>

#include "platform/Geometry.h"

namespace quorby {

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Fills the pixels left <= x < right, top <= y < bottom.
    virtual void FillRect(const Rect& rc, Color color) = 0;
    // Latin-1 text in the CSS font with the left end of its baseline at (x, baseline), clipped to `clip`.
    virtual void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                          const Rect& clip) = 0;
    // The advance widths in pixels of the given printable Latin-1 characters in the font, stored by byte
    // value. Text is drawn without kerning or ligatures, so a line is as wide as its characters' advances.
    virtual void MeasureAdvances(std::string_view font, std::string_view characters,
                                 std::array<double, 256>& advances) = 0;
};

} // namespace quorby
