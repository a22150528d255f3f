/*
 * Turns drawing calls into records. Each call first updates the current drawing state if it
 * changes it, then builds an operation and passes it to Record, which attaches a copy of the
 * state, formats the text line and stores both. Formatting reads that copy, so state changes must
 * come before recording. Text measurement is computed from simple numbers and is not recorded.
 */
#include "platform/testing/RecordingSurface.h"

#include <cstdio>
#include <utility>

namespace quorby {

namespace {

std::string FormatRect(const Rect& rc) {
    return std::to_string(rc.left) + " " + std::to_string(rc.top) + " " + std::to_string(rc.right) + " " +
           std::to_string(rc.bottom);
}

std::string FormatPoint(const Point& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string FormatFlags(unsigned flags) {
    char buf[16];
    // Two digits is a minimum, not a limit: 5 gives 0x05 and 0x125 gives 0x125.
    std::snprintf(buf, sizeof buf, "0x%02X", flags);
    return buf;
}

SurfaceOp OpOf(SurfaceOpKind kind) {
    SurfaceOp op;
    op.kind = kind;
    return op;
}

SurfaceOp OpAt(SurfaceOpKind kind, int x, int y) {
    SurfaceOp op = OpOf(kind);
    op.point = {x, y};
    return op;
}

} // namespace

std::string FormatSurfaceOp(const SurfaceOp& op) {
    const SurfaceState& s = op.state;
    switch (op.kind) {
    case SurfaceOpKind::Rectangle:
        return "rectangle " + FormatRect(op.rect);
    case SurfaceOpKind::DrawText:
        return "drawtext " + FormatRect(op.rect) + " " + FormatFlags(op.flags) + " " + QuoteText(op.text);
    case SurfaceOpKind::TextOut:
        return "textout " + FormatPoint(op.point) + " " + QuoteText(op.text);
    case SurfaceOpKind::MoveTo:
        return "moveto " + FormatPoint(op.point);
    case SurfaceOpKind::LineTo:
        return "lineto " + FormatPoint(op.point);
    case SurfaceOpKind::SelectPen:
        // Selections carry no values of their own in the operation; their lines come from the
        // attached state.
        return "select pen " + FormatHex8(s.penColor) + " " + std::to_string(s.penWidth);
    case SurfaceOpKind::SelectBrush:
        return "select brush " + FormatHex8(s.brushColor);
    case SurfaceOpKind::SelectFont:
        return "select font " + QuoteText(s.FontFace()) + " " + std::to_string(s.FontHeight());
    case SurfaceOpKind::SetTextColor:
        return "settextcolor " + FormatHex8(s.textColor);
    case SurfaceOpKind::SetBkMode:
        return std::string("setbkmode ") + (s.bkMode == BkMode::Transparent ? "transparent" : "opaque");
    }
    // Reached only by a kind outside the cases above, which yields an empty line.
    return {};
}

RecordingSurface::RecordingSurface(EventLog* log) : m_log(log) {}

void RecordingSurface::Record(SurfaceOp op) {
    // The state must be attached before formatting, or a selection line would show default values.
    // Because it is a copy, later selections do not alter operations already stored.
    op.state = m_state;
    op.line = FormatSurfaceOp(op);
    m_lines.push_back(op.line);
    if (m_log != nullptr) {
        m_log->Add("draw " + op.line);
    }
    // Moved from last, since the lines above still read op.line.
    m_ops.push_back(std::move(op));
}

void RecordingSurface::SelectPen(const Pen* pen) {
    // A null pen leaves the selected one in place and records nothing; brushes and fonts behave
    // the same way.
    if (pen == nullptr) {
        return;
    }
    m_state.penColor = pen->GetColor();
    m_state.penWidth = pen->GetWidth();
    Record(OpOf(SurfaceOpKind::SelectPen));
}

void RecordingSurface::SelectBrush(const Brush* brush) {
    if (brush == nullptr) {
        return;
    }
    m_state.brushColor = brush->GetColor();
    Record(OpOf(SurfaceOpKind::SelectBrush));
}

void RecordingSurface::SelectFont(const Font* font) {
    if (font == nullptr) {
        return;
    }
    // The spec is kept in the state, so measurement and later operations do not need the font
    // object.
    m_state.font = font->GetSpec();
    Record(OpOf(SurfaceOpKind::SelectFont));
}

void RecordingSurface::SetBkMode(BkMode mode) {
    m_state.bkMode = mode;
    Record(OpOf(SurfaceOpKind::SetBkMode));
}

void RecordingSurface::SetTextColor(Color color) {
    m_state.textColor = color;
    Record(OpOf(SurfaceOpKind::SetTextColor));
}

void RecordingSurface::Rectangle(const Rect& rc) {
    SurfaceOp op = OpOf(SurfaceOpKind::Rectangle);
    op.rect = rc;
    Record(std::move(op));
}

void RecordingSurface::DrawText(std::string_view text, const Rect& rc, unsigned flags) {
    SurfaceOp op = OpOf(SurfaceOpKind::DrawText);
    op.rect = rc;
    op.flags = flags;
    op.text = std::string(text);
    Record(std::move(op));
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
    SurfaceOp op = OpAt(SurfaceOpKind::TextOut, x, y);
    op.text = std::string(text);
    Record(std::move(op));
}

void RecordingSurface::MoveTo(int x, int y) {
    m_state.current = {x, y};
    Record(OpAt(SurfaceOpKind::MoveTo, x, y));
}

void RecordingSurface::LineTo(int x, int y) {
    // Updated before recording, so the operation's state holds the end of the line. After
    // MoveTo(10, 20) and LineTo(50, 20), the start is found in the MoveTo record, not in the
    // LineTo one.
    m_state.current = {x, y};
    Record(OpAt(SurfaceOpKind::LineTo, x, y));
}

Size RecordingSurface::GetTextExtent(std::string_view text) {
    int height = m_lineHeight;
    if (height <= 0) {
        // A fixed line height wins, then a positive font height, then 16; a font with zero or
        // negative height also falls back to 16.
        height = m_state.font && m_state.font->height > 0 ? m_state.font->height : 16;
    }
    // Integer division rounds down: a font height of 37 gives width 18, so five characters measure
    // 90 by 37. Length counts bytes, so a multibyte character counts more than once.
    const int width = m_charWidth > 0 ? m_charWidth : height / 2;
    return {static_cast<int>(text.size()) * width, height};
}

std::vector<SurfaceOp> RecordingSurface::OpsOfKind(SurfaceOpKind kind) const {
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& op : m_ops) {
        if (op.kind == kind) {
            out.push_back(op);
        }
    }
    return out;
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> out;
    for (const SurfaceOp& op : m_ops) {
        if (op.kind == SurfaceOpKind::DrawText || op.kind == SurfaceOpKind::TextOut) {
            out.push_back(op.text);
        }
    }
    return out;
}

} // namespace quorby
