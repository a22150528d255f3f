// The drawing surface: the screen's repaint and client surfaces and the printer page all draw through it.
#pragma once

#include <string_view>

#include "platform/DrawingObjects.h"
#include "platform/Geometry.h"

namespace quorby {

// Text placement flags, with the window system's values.
enum DrawTextFlag : unsigned {
    DT_LEFT = 0x00,
    DT_TOP = 0x00,
    DT_CENTER = 0x01,
    DT_RIGHT = 0x02,
    DT_VCENTER = 0x04,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// A fresh surface starts with a solid black 1-pixel pen, a white brush, black text, an opaque
// background and the system font. Selection holds until replaced; selecting nullptr keeps the current
// object. The surface copies what it needs at selection time.
class Surface {
  public:
    virtual ~Surface() = default;

    virtual void SelectPen(const Pen* pen) = 0;
    virtual void SelectBrush(const Brush* brush) = 0;
    virtual void SelectFont(const Font* font) = 0;
    virtual void SetBkMode(BkMode mode) = 0;
    virtual void SetTextColor(Color color) = 0;

    // Fills left <= x < right, top <= y < bottom with the brush; the pen outlines the outermost pixels.
    virtual void Rectangle(const Rect& rc) = 0;
    // Lays the text out in rc by the flags, with the selected font, clipped to rc.
    virtual void DrawText(std::string_view text, const Rect& rc, unsigned flags) = 0;
    // The text's top-left corner at (x, y); no wrapping, no clipping.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current point to, not including, (x, y), which becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // Width and height of one line of text in the selected font; the height is the font's cell height.
    virtual Size GetTextExtent(std::string_view text) = 0;
};

} // namespace quorby
