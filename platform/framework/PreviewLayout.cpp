/*
 * Turns the page's size in inches into one scale for all slots, places equal sheets in a row, and
 * bounds the scrolling over the resulting content.
 */
#include "platform/framework/PreviewLayout.h"

#include <algorithm>

namespace quorby {

PreviewLayout LayOutPreview(Size area, Size page, Size pageDpi, int slots, int zoom) {
    slots = std::max(1, slots);
    zoom = std::clamp(zoom, 0, PREVIEW_MAX_ZOOM);
    const double inchesW = static_cast<double>(std::max(1, page.cx)) / std::max(1, pageDpi.cx);
    const double inchesH = static_cast<double>(std::max(1, page.cy)) / std::max(1, pageDpi.cy);
    // The tighter direction wins: an 8 by 10 inch page in one slot of a 1000 by 816 area gives
    // min(123, 80), so 80 pixels per inch and a 640 by 800 sheet.
    const double fit = std::max(0.0, std::min((area.cx - PREVIEW_GAP * (slots + 1.0)) / (inchesW * slots),
                                              (area.cy - 2.0 * PREVIEW_GAP) / inchesH));
    const double scale = fit * (1.0 + 0.25 * zoom);
    const int w = std::max(1, static_cast<int>(inchesW * scale));
    const int h = std::max(1, static_cast<int>(inchesH * scale));
    const int needW = w * slots + PREVIEW_GAP * (slots + 1);
    const int needH = h + 2 * PREVIEW_GAP;
    PreviewLayout layout;
    // Content at least as large as the area keeps the centring offsets from going negative, so the
    // first sheet starts at PREVIEW_GAP or beyond.
    layout.content = {std::max(area.cx, needW), std::max(area.cy, needH)};
    int x = (layout.content.cx - needW) / 2 + PREVIEW_GAP;
    const int y = (layout.content.cy - needH) / 2 + PREVIEW_GAP;
    for (int i = 0; i < slots; ++i) {
        layout.sheets.push_back({x, y, x + w, y + h});
        x += w + PREVIEW_GAP;
    }
    return layout;
}

Point ClampScroll(Point scroll, Size content, Size area) {
    return {std::clamp(scroll.x, 0, std::max(0, content.cx - area.cx)),
            std::clamp(scroll.y, 0, std::max(0, content.cy - area.cy))};
}

} // namespace quorby
