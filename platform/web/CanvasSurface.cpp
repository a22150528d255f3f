#include "platform/web/CanvasSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/LineBreak.h"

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
        if (static_cast<unsigned char>(ch) >= 0x20) {
            shown.push_back(ch);
        }
    }
    return shown;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

int TextWidths::Of(Canvas& canvas, std::string_view text, const std::string& font) {
    constexpr int kPrintable = 0x20;
    constexpr int kUpperHalf = 0x80;
    auto it = m_advances.find(font);
    if (it == m_advances.end()) {
        it = m_advances.emplace(font, Advances{}).first;
        canvas.MeasureAdvances(font, kPrintable, kUpperHalf, it->second.width);
    }
    Advances& advances = it->second;
    double width = 0;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code >= kUpperHalf && !advances.upperHalf) {
            canvas.MeasureAdvances(font, kUpperHalf, 256, advances.width);
            advances.upperHalf = true;
        }
        width += advances.width[code];
    }
    return static_cast<int>(std::lround(width));
}

CanvasSurface::CanvasSurface(Canvas& canvas, double scale, Point origin, TextWidths* widths)
    : m_canvas(canvas), m_scale(scale > 0 ? scale : 1.0), m_origin(origin),
      m_widths(widths != nullptr ? widths : &m_ownWidths) {
    m_penColor = kBlack;
    m_brushColor = kWhite;
    m_textColor = kBlack;
    UseFont(WebSystemFontSpec());
}

// A logical pixel x covers the device pixels [x * scale, (x + 1) * scale): it begins at the first
// whole one. The small allowance keeps 780 * (808 / 780.0) on 808.
int CanvasSurface::DeviceX(int x) const {
    return m_origin.x + static_cast<int>(std::ceil(x * m_scale - 1e-7));
}

int CanvasSurface::DeviceY(int y) const {
    return m_origin.y + static_cast<int>(std::ceil(y * m_scale - 1e-7));
}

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
        m_canvas.FillRect({l, t, std::max(l + 1, DeviceX(right)), std::max(t + 1, DeviceY(bottom))}, color);
    }
}

void CanvasSurface::Rectangle(const Rect& rc) {
    const int left = std::min(rc.left, rc.right);
    const int right = std::max(rc.left, rc.right);
    const int top = std::min(rc.top, rc.bottom);
    const int bottom = std::max(rc.top, rc.bottom);
    if (right - left <= 0 || bottom - top <= 0) {
        return;
    }
    if (m_penColor == m_brushColor) {
        Fill(left, top, right, bottom, m_brushColor);
        return;
    }
    // The outline lies inside the span; a wider pen grows inwards.
    const int pw = std::clamp(m_penWidth, 1, std::min(right - left, bottom - top));
    Fill(left + pw, top + pw, right - pw, bottom - pw, m_brushColor);
    Fill(left, top, right, top + pw, m_penColor);
    Fill(left, bottom - pw, right, bottom, m_penColor);
    Fill(left, top + pw, left + pw, bottom - pw, m_penColor);
    Fill(right - pw, top + pw, right, bottom - pw, m_penColor);
}

void CanvasSurface::MoveTo(int x, int y) {
    m_current = {x, y};
}

void CanvasSurface::LineTo(int x, int y) {
    const Point from = m_current;
    m_current = {x, y};
    if (from == m_current) {
        return;
    }
    const int pw = std::max(1, m_penWidth);
    const int half = pw / 2;
    if (from.y == y || from.x == x) {
        // Straight lines are one run of pixels: the start included, the end point not.
        const int x0 = from.x < x ? from.x : x + 1;
        const int x1 = from.x < x ? x : from.x + 1;
        const int y0 = from.y < y ? from.y : y + 1;
        const int y1 = from.y < y ? y : from.y + 1;
        if (from.y == y) {
            Fill(x0, y - half, x1, y - half + pw, m_penColor);
        } else {
            Fill(x - half, y0, x - half + pw, y1, m_penColor);
        }
        return;
    }
    // Any other slope: the pixels of Bresenham's line, without the last.
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    int err = dx + dy;
    int px = from.x;
    int py = from.y;
    while (px != x || py != y) {
        Fill(px - half, py - half, px - half + pw, py - half + pw, m_penColor);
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

int CanvasSurface::LineWidth(std::string_view text) {
    return m_widths->Of(m_canvas, text, m_layoutFont.css);
}

// Control characters have no advance, so a text measures as it is shown.
Size CanvasSurface::GetTextExtent(std::string_view text) {
    return {LineWidth(text), m_layoutFont.height};
}

void CanvasSurface::DrawLine(int x, int y, std::string_view shown, int width, const Rect& clip) {
    const Rect cell = Intersect({x, y, x + width, y + m_layoutFont.height}, clip);
    if (m_bkMode == BkMode::Opaque) {
        Fill(cell.left, cell.top, cell.right, cell.bottom, kBackground);
    }
    if (shown.empty()) {
        return;
    }
    const Rect deviceClip{DeviceX(clip.left), DeviceY(clip.top), DeviceX(clip.right), DeviceY(clip.bottom)};
    m_canvas.FillText(shown, m_deviceFont.css, DeviceX(x), DeviceY(y) + m_deviceFont.ascent, m_textColor,
                      deviceClip);
}

void CanvasSurface::TextOut(int x, int y, std::string_view text) {
    const std::string shown = Shown(text);
    DrawLine(x, y, shown, LineWidth(shown), {INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4});
}

void CanvasSurface::DrawSingleLine(std::string_view text, const Rect& rc, unsigned flags, const Rect& clip) {
    const std::string shown = Shown(text);
    const int width = LineWidth(shown);
    int x = rc.left;
    if ((flags & DT_CENTER) != 0) {
        x = rc.left + (rc.Width() - width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
        x = rc.right - width;
    }
    int y = rc.top;
    if ((flags & DT_VCENTER) != 0) {
        y = rc.top + (rc.Height() - m_layoutFont.height) / 2;
    }
    DrawLine(x, y, shown, width, clip);
}

void CanvasSurface::DrawText(std::string_view text, const Rect& rc, unsigned flags) {
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        return;
    }
    if ((flags & DT_SINGLELINE) != 0) {
        DrawSingleLine(text, rc, flags, rc);
        return;
    }
    // Without word breaking only the line feeds break lines.
    const int width = (flags & DT_WORDBREAK) != 0 ? rc.Width() : INT_MAX;
    const std::vector<TextLine> lines =
        BreakLines(text, width, [this](std::string_view run) { return LineWidth(run); });
    int y = rc.top;
    for (const TextLine& line : lines) {
        if (y >= rc.bottom) {
            break;
        }
        DrawSingleLine(text.substr(line.start, line.length), {rc.left, y, rc.right, y + m_layoutFont.height},
                       flags & (DT_CENTER | DT_RIGHT), rc);
        y += m_layoutFont.height;
    }
}

} // namespace quorby
