// Where the print preview's pages lie in its page area: at zoom 0 they fit the area side by side, each
// zoom step enlarges them by a quarter; they are centred while they fit, and the area scrolls over them
// when they do not, so that every part of every page can be reached.
#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace quorby {

constexpr int PREVIEW_MAX_ZOOM = 8;
// Space around and between the pages, in screen pixels.
constexpr int PREVIEW_GAP = 8;

struct PreviewLayout {
    Size content;             // what the area scrolls over: at least the area itself
    std::vector<Rect> sheets; // each page slot, in content coordinates
};

// page: the page's size in device pixels, pageDpi: its device pixels per inch across and down (the
// page's shape on screen follows its size in inches); slots: pages side by side.
PreviewLayout LayOutPreview(Size area, Size page, Size pageDpi, int slots, int zoom);

// The scroll position held within the content: from 0 to the content's size less the area's.
Point ClampScroll(Point scroll, Size content, Size area);

} // namespace quorby
