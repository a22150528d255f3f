// What the view's pixels are known to hold where fills of one colour left them plain, and the boxes
// drawn on each since. A later fill of that colour inside such an area changes only the pixels inside
// those boxes, so only they need to reach the screen: a tick's erase of a cell touches the number it
// covers, not the whole cell, and a scoreboard box drawn again touches its old value and its new one.
// The boxes are the ones the view flushes for what it draws, so they hold every pixel it drew.
#pragma once

#include <vector>

#include "platform/DrawingObjects.h"
#include "platform/Geometry.h"

namespace quorby {

class FillMemory {
  public:
    // A fill of `rc` that leaves `plain` (inside it: all of it, or less the pen's outline) in `colour`;
    // returns the parts of `rc` it may change.
    std::vector<Rect> Fill(const Rect& rc, const Rect& plain, Color colour);
    // Anything else drawn, inside `box`.
    void Drawn(const Rect& box);
    // The pixels are no longer what was drawn: a repaint, a new size, new memory.
    void Forget() { m_areas.clear(); }

  private:
    struct Area {
        Rect rc;
        Color colour;
        std::vector<Rect> marks; // where the area's pixels may no longer be its colour
    };
    void Mark(Area& area, const Rect& box);

    std::vector<Area> m_areas; // the newest last
};

} // namespace quorby
