/*
 * Turns drawing in logical pixels into whole-pixel fills and text on a Canvas. Rectangles and
 * lines are split into fills by shared rules, and Fill maps their edges to device pixels. Text
 * goes through DrawLine, which paints the cell and then the characters, measured with the font at
 * a scale of 1 but drawn with the scaled one. Pen, brush, font, colours and current position
 * persist between calls.
 */
#include "platform/web/CanvasSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/PixelRules.h"
#include "platform/framework/DrawingOp.h"

namespace quorby {

namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
// The background of an opaque text cell: the window system's default, which nothing changes.
constexpr Color kBackground = kWhite;

// A single line draws its line feeds and other control characters as nothing.
std::string Shown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        // The cast matters where char is signed: a Latin-1 letter such as 0xE9 would be negative
        // there and be dropped with the control characters.
        if (static_cast<unsigned char>(ch) >= 0x20) {
            shown.push_back(ch);
        }
    }
    return shown;
}

} // namespace

// A scale of zero or less becomes 1, and this is settled before UseFont reads it.
CanvasSurface::CanvasSurface(Canvas& canvas, double scale, Point origin)
    : m_canvas(canvas), m_scale(scale > 0 ? scale : 1.0), m_origin(origin) {
    m_penColor = kBlack;
    m_brushColor = kWhite;
    m_textColor = kBlack;
    UseFont(WebSystemFontSpec());
}

// A logical pixel x covers the device pixels [x * scale, (x + 1) * scale): it begins at the first
// whole one. The small allowance keeps 780 * (808 / 780.0) on 808.
int CanvasSurface::DeviceX(int x) const {
    // At a scale of 1.5, logical 1 begins at device pixel 2 and logical 2 at 3. Neighbouring areas
    // round their shared edge alike, so they leave no gap and do not overlap.
    return m_origin.x + static_cast<int>(std::ceil(x * m_scale - 1e-7));
}

int CanvasSurface::DeviceY(int y) const {
    return m_origin.y + static_cast<int>(std::ceil(y * m_scale - 1e-7));
}

// Null keeps the current pen; SelectBrush and SelectFont treat it the same way.
void CanvasSurface::SelectPen(const Pen* pen) {
    if (pen != nullptr) {
        m_penColor = pen->GetColor();
        m_penWidth = pen->GetWidth();
    }
}

void CanvasSurface::SelectBrush(const Brush* brush) {
    if (brush != nullptr) {
        m_brushColor = brush->GetColor();
    }
}

void CanvasSurface::SelectFont(const Font* font) {
    if (font != nullptr) {
        UseFont(font->GetSpec());
    }
}

void CanvasSurface::UseFont(const FontSpec& request) {
    // Both fonts must come from the same request, or drawn text would no longer fit its measured
    // cell.
    m_layoutFont = MapCanvasFont(request, 1.0);
    m_deviceFont = MapCanvasFont(request, m_scale);
}

void CanvasSurface::SetBkMode(BkMode mode) {
    m_bkMode = mode;
}

void CanvasSurface::SetTextColor(Color color) {
    m_textColor = color;
}

// Shrunk (the print preview), a thin line or box still covers at least one device pixel.
void CanvasSurface::Fill(int left, int top, int right, int bottom, Color color) {
    if (right > left && bottom > top) {
        const int l = DeviceX(left);
        const int t = DeviceY(top);
        // At a scale of 0.5, an area from 1 to 2 begins and ends at device pixel 1; the maximum
        // moves its end to 2.
        m_canvas.FillRect({l, t, std::max(l + 1, DeviceX(right)), std::max(t + 1, DeviceY(bottom))}, color);
    }
}

void CanvasSurface::Rectangle(const Rect& rc) {
    const RectangleFills fills = RectangleFillsFor(rc, m_penWidth, m_penColor, m_brushColor);
    for (int i = 0; i < fills.count; ++i) {
        const Rect& area = fills.fills[i].area;
        Fill(area.left, area.top, area.right, area.bottom, fills.fills[i].color);
    }
}

void CanvasSurface::MoveTo(int x, int y) {
    m_current = {x, y};
}

void CanvasSurface::LineTo(int x, int y) {
    const Point from = m_current;
    m_current = {x, y};
    ForEachLineFill(from, m_current, m_penWidth,
                    [this](const Rect& r) { Fill(r.left, r.top, r.right, r.bottom, m_penColor); });
}

int CanvasSurface::LineWidth(std::string_view text) {
    return TextWidth(m_layoutFont, text);
}

// Control characters have no advance, so a text measures as it is shown.
Size CanvasSurface::GetTextExtent(std::string_view text) {
    return {LineWidth(text), m_layoutFont.height};
}

void CanvasSurface::DrawLine(int x, int y, std::string_view shown, int width, const Rect& clip) {
    const Rect cell = Intersection({x, y, x + width, y + m_layoutFont.height}, clip);
    if (m_bkMode == BkMode::Opaque) {
        Fill(cell.left, cell.top, cell.right, cell.bottom, kBackground);
    }
    if (shown.empty()) {
        return;
    }
    const Rect deviceClip{DeviceX(clip.left), DeviceY(clip.top), DeviceX(clip.right), DeviceY(clip.bottom)};
    // The ascent is already in device pixels, so it is added after y is mapped.
    m_canvas.FillText(shown, m_deviceFont.css, DeviceX(x), DeviceY(y) + m_deviceFont.ascent, m_textColor,
                      deviceClip);
}

void CanvasSurface::TextOut(int x, int y, std::string_view text) {
    const std::string shown = Shown(text);
    // These bounds stand for no clip. A quarter of the range leaves room for scaling: at 3 the
    // right edge becomes 1610612733, which still fits an int.
    DrawLine(x, y, shown, LineWidth(shown), {INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4});
}

void CanvasSurface::DrawSingleLine(std::string_view text, const Rect& rc, unsigned flags, const Rect& clip) {
    const std::string shown = Shown(text);
    const int width = LineWidth(shown);
    const Point at = PlaceTextLine(rc, flags, width, m_layoutFont.height);
    DrawLine(at.x, at.y, shown, width, clip);
}

void CanvasSurface::DrawText(std::string_view text, const Rect& rc, unsigned flags) {
    ForEachTextLine(
        text, rc, flags, m_layoutFont.height, [this](std::string_view run) { return LineWidth(run); },
        [&](std::string_view line, const Rect& box, unsigned lineFlags) {
            // Each line is placed by its own box but clipped to the whole rectangle.
            DrawSingleLine(line, box, lineFlags, rc);
        });
}

} // namespace quorby
