/*
 * Works out rectangle fills and text positions as plain numbers. A rectangle's corners are put in
 * order and an empty one is dropped first; the rest becomes one fill, or an interior followed by
 * four outline strips.
 */
#include "platform/PixelRules.h"

#include <algorithm>

namespace quorby {

RectangleFills RectangleFillsFor(const Rect& rc, int penWidth, Color pen, Color brush) {
    RectangleFills out;
    const auto add = [&out](int left, int top, int right, int bottom, Color color) {
        if (right > left && bottom > top) {
            out.fills[out.count++] = {{left, top, right, bottom}, color};
        }
    };
    const int left = std::min(rc.left, rc.right);
    const int right = std::max(rc.left, rc.right);
    const int top = std::min(rc.top, rc.bottom);
    const int bottom = std::max(rc.top, rc.bottom);
    if (right <= left || bottom <= top) {
        return out;
    }
    if (pen == brush) {
        add(left, top, right, bottom, brush);
        return out;
    }
    // The smaller side is at least 1 here, as std::clamp needs.
    const int pw = std::clamp(penWidth, 1, std::min(right - left, bottom - top));
    // With 10 by 6 at the origin and pen 2, the interior is (2, 2, 8, 4) and the side strips cover
    // rows 2 and 3.
    add(left + pw, top + pw, right - pw, bottom - pw, brush);
    add(left, top, right, top + pw, pen);
    add(left, bottom - pw, right, bottom, pen);
    add(left, top + pw, left + pw, bottom - pw, pen);
    add(right - pw, top + pw, right, bottom - pw, pen);
    return out;
}

Point PlaceTextLine(const Rect& box, unsigned flags, int width, int fontHeight) {
    Point at{box.left, box.top};
    if ((flags & DT_CENTER) != 0) {
        // Text wider than the box starts left of it: width 30 in 0..20 gives -5.
        at.x = box.left + (box.Width() - width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
        at.x = box.right - width;
    }
    if ((flags & DT_VCENTER) != 0) {
        at.y = box.top + (box.Height() - fontHeight) / 2;
    }
    return at;
}

} // namespace quorby
