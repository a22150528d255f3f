// How the shapes and text of a surface land on whole pixels, for surfaces that fill pixels themselves.
// Pure rules: the caller fills a rectangle or draws a line of text however its device does that.
#pragma once

#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/LineBreak.h"
#include "platform/Surface.h"

namespace quorby {

struct PixelFill {
    Rect area;
    Color color = 0;
    friend bool operator==(const PixelFill&, const PixelFill&) = default;
};

// The fills of a Rectangle, none of them empty, in drawing order.
struct RectangleFills {
    std::array<PixelFill, 5> fills{};
    int count = 0;
};

// The corners may come in either order. Colours are opaque, so each pixel is filled once: with pen and
// brush alike the whole is a single fill. The outline lies inside the span; a wider pen grows inwards.
RectangleFills RectangleFillsFor(const Rect& rc, int penWidth, Color pen, Color brush);

// Calls fill(const Rect&) for the pixels of a line from `from` to `to` with a pen `penWidth` wide. A
// straight line is one run of pixels, the start included and the end not; any other slope is
// Bresenham's line without the last pixel, each pixel a pen-wide square.
template <typename Fill> void ForEachLineFill(Point from, Point to, int penWidth, Fill&& fill) {
    if (from == to) {
        return;
    }
    const int pw = penWidth < 1 ? 1 : penWidth;
    const int half = pw / 2;
    if (from.y == to.y || from.x == to.x) {
        const int x0 = from.x < to.x ? from.x : to.x + 1;
        const int x1 = from.x < to.x ? to.x : from.x + 1;
        const int y0 = from.y < to.y ? from.y : to.y + 1;
        const int y1 = from.y < to.y ? to.y : from.y + 1;
        if (from.y == to.y) {
            fill(Rect{x0, to.y - half, x1, to.y - half + pw});
        } else {
            fill(Rect{to.x - half, y0, to.x - half + pw, y1});
        }
        return;
    }
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int px = from.x;
    int py = from.y;
    while (px != to.x || py != to.y) {
        fill(Rect{px - half, py - half, px - half + pw, py - half + pw});
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
}

// Where a single line `width` pixels wide starts in `box`: DT_CENTER or DT_RIGHT across, DT_VCENTER down.
Point PlaceTextLine(const Rect& box, unsigned flags, int width, int fontHeight);

// The lines of a DrawText in `rc`. With DT_SINGLELINE the text is one line in rc itself; otherwise it
// breaks at line feeds (and with DT_WORDBREAK at rc's width), a line per font height from the top,
// until rc's bottom, measured by measure(std::string_view) as BreakLines does. Calls draw(std::string_view
// line, const Rect& box, unsigned flags) for each, to be placed in its box by PlaceTextLine and clipped to
// rc.
template <typename Measure, typename Draw>
void ForEachTextLine(std::string_view text, const Rect& rc, unsigned flags, int fontHeight, Measure&& measure,
                     Draw&& draw) {
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        return;
    }
    if ((flags & DT_SINGLELINE) != 0) {
        draw(text, rc, flags);
        return;
    }
    // Without word breaking only the line feeds break lines.
    const int width = (flags & DT_WORDBREAK) != 0 ? rc.Width() : INT_MAX;
    int y = rc.top;
    for (const TextLine& line : BreakLines(text, width, measure)) {
        if (y >= rc.bottom) {
            break;
        }
        draw(text.substr(line.start, line.length), Rect{rc.left, y, rc.right, y + fontHeight},
             flags & (DT_CENTER | DT_RIGHT));
        y += fontHeight;
    }
}

} // namespace quorby
