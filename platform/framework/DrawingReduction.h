// Which of a handler's drawing operations change the screen. Two kinds do not:
//   - an operation whose every pixel a later Rectangle of the same list fills again (the fills are
//     opaque): an erase that the next showing paints over;
//   - a Rectangle with the texts drawn inside it after it, when the screen already shows that very group
//     there and nothing drawn before it in the list is left to change those pixels: a scoreboard box
//     whose label or value did not change.
// Both are pure rules over the list and a memory of the groups the screen shows. Leaving out what they
// name gives the same pixels as drawing everything; TextOut and lines are always drawn and, as their
// pixels are not worked out, forget every group they might cross.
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

// The groups the screen shows, none overlapping another.
using ScreenMemory = std::vector<ShownGroup>;

// For each operation, whether it has to be drawn.
std::vector<bool> OpsToDraw(const std::vector<DrawingOp>& ops, const ScreenMemory& shown);

// What the screen shows once the list is drawn over a screen that showed `before`.
ScreenMemory ShownAfter(const std::vector<DrawingOp>& ops, const ScreenMemory& before);

} // namespace quorby
