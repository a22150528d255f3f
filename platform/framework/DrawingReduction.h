// Which of a handler's drawing operations change the screen. Two kinds do not:
//   - an operation whose every pixel a later Rectangle of the same list fills again (the fills are
//     opaque): an erase that the next showing paints over;
//   - a Rectangle with the texts drawn inside it after it, when the screen already shows that very group
//     there and nothing drawn before it in the list is left to change those pixels: a scoreboard box
//     whose label or value did not change.
// Both are pure rules over the list and a memory of the groups the screen shows. Leaving out what they
// name gives the same pixels as drawing everything. A third rule leaves out a transparent text drawn
// again, the same, where the screen shows it with nothing drawn over it since (the exit hint at every
// showing): drawn again it would only blend its smoothed edges over themselves, darkening them a little
// more each time, so the screen keeps the text as it was first drawn there. TextOut and lines are always
// drawn and, as their pixels are not worked out, forget everything they might cross.
#pragma once

#include <vector>

#include "platform/framework/DrawingOp.h"

namespace quorby {

// A Rectangle and the texts drawn inside it after it, with nothing else drawn over it since: its pixels
// are exactly what the group draws, whatever was there before.
struct ShownGroup {
    DrawingOp fill;
    std::vector<DrawingOp> texts;
};

struct ScreenMemory {
    // None overlaps another.
    std::vector<ShownGroup> groups;
    // Transparent texts drawn last where they are, with nothing drawn over their rectangles since.
    std::vector<DrawingOp> texts;
};

// For each operation, whether it has to be drawn.
std::vector<bool> OpsToDraw(const std::vector<DrawingOp>& ops, const ScreenMemory& shown);

// What the screen shows once the list is drawn over a screen that showed `before`.
ScreenMemory ShownAfter(const std::vector<DrawingOp>& ops, const ScreenMemory& before);

} // namespace quorby
