/*
 * Geometry and comparison of recorded operations, on which the reduction rests its choices. Right
 * and bottom edges lie outside a rectangle, and ExtentOf puts corners in order before extents are
 * compared.
 */
#include "platform/framework/DrawingOp.h"

#include <algorithm>

namespace quorby {

Rect Normalized(const Rect& rc) {
    return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
            std::max(rc.top, rc.bottom)};
}

// Rectangles that share just an edge do not overlap: with right 10 and left 10 the strict
// comparison fails. An empty rectangle strictly inside another does count as overlapping.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const Rect& outer, const Rect& inner) {
    if (inner.Width() <= 0 || inner.Height() <= 0) {
        return true;
    }
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::optional<Rect> ExtentOf(const DrawingOp& op) {
    switch (op.kind) {
    case DrawingKind::Rectangle:
    case DrawingKind::DrawText:
        return Normalized(op.rect);
    case DrawingKind::TextOut:
    case DrawingKind::LineTo:
        break;
    }
    return std::nullopt;
}

// Compares just the state the kind draws with: two Rectangles that differ in font or text colour
// are the same drawing. Rectangles are compared as given, so swapped corners make a difference.
bool SameDrawing(const DrawingOp& a, const DrawingOp& b) {
    if (a.kind != b.kind) {
        return false;
    }
    const DrawingState& s = a.state;
    const DrawingState& t = b.state;
    switch (a.kind) {
    case DrawingKind::Rectangle:
        return a.rect == b.rect && s.penColor == t.penColor && s.penWidth == t.penWidth &&
               s.brushColor == t.brushColor;
    case DrawingKind::DrawText:
        return a.rect == b.rect && a.flags == b.flags && a.text == b.text && s.font == t.font &&
               s.textColor == t.textColor && s.bkMode == t.bkMode;
    case DrawingKind::TextOut:
        return a.to == b.to && a.text == b.text && s.font == t.font && s.textColor == t.textColor &&
               s.bkMode == t.bkMode;
    case DrawingKind::LineTo:
        return a.from == b.from && a.to == b.to && s.penColor == t.penColor && s.penWidth == t.penWidth;
    }
    return false;
}

} // namespace quorby
