// One drawing operation of a client surface as a handler drew it, with copies of the drawing state it
// ran in, so that it can be drawn later, compared with another, or left out.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace quorby {

// The font of a state that selected none: the window system's font.
constexpr int kSystemFont = -1;

// What a fresh surface holds: a black 1-pixel pen, a white brush, black text, an opaque background and
// the system font. Fonts are numbered by whoever records (equal numbers, equal requests).
struct DrawingState {
    Color penColor = MakeColor(0, 0, 0);
    int penWidth = 1;
    Color brushColor = MakeColor(255, 255, 255);
    int font = kSystemFont;
    Color textColor = MakeColor(0, 0, 0);
    BkMode bkMode = BkMode::Opaque;
    friend bool operator==(const DrawingState&, const DrawingState&) = default;
};

enum class DrawingKind { Rectangle, DrawText, TextOut, LineTo };

struct DrawingOp {
    DrawingKind kind = DrawingKind::Rectangle;
    Rect rect;          // Rectangle, DrawText
    Point from;         // LineTo: the current point it starts at
    Point to;           // LineTo: its end; TextOut: the text's top-left corner
    std::string text;   // DrawText, TextOut
    unsigned flags = 0; // DrawText
    DrawingState state;
};

// The corners of a rectangle in order.
Rect Normalized(const Rect& rc);
bool Overlaps(const Rect& a, const Rect& b);
// No pixel: a width or a height of at most 0.
inline bool IsEmpty(const Rect& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}
// The pixels both hold: empty when they do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
// Whether every pixel of `inner` lies in `outer`; an empty inner lies anywhere.
bool Contains(const Rect& outer, const Rect& inner);

// The rectangle that holds every pixel the operation may change: a Rectangle fills its span (a wide pen
// grows inwards), a DrawText is clipped to its rectangle. None for a TextOut or a line, whose pixels are
// not worked out here: they count as touching everything.
std::optional<Rect> ExtentOf(const DrawingOp& op);

// Whether two operations put the same pixels on the same screen pixels whatever lies below: the same
// kind, place and text, in the parts of the state the kind draws with.
bool SameDrawing(const DrawingOp& a, const DrawingOp& b);

} // namespace quorby
