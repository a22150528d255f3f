#include "platform/win32/GdiSurface.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawingObjects.h"
#include "platform/FaceName.h"
#include "platform/LineBreak.h"
#include "platform/framework/DrawingOp.h"
#include "platform/win32/GdiObjectCache.h"
#include "platform/win32/WideText.h"

namespace quorby {

namespace {

Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// More drawn rectangles than this are shown as the one that holds them all.
constexpr std::size_t kMaxDrawnRects = 16;

} // namespace

LOGFONTW LogFontOf(const FontSpec& request) {
    LOGFONTW lf{};
    lf.lfHeight = request.height;
    lf.lfWidth = request.width;
    lf.lfEscapement = request.escapement;
    lf.lfOrientation = request.orientation;
    const FaceStyle style = SplitFaceStyle(request.face);
    lf.lfWeight = request.weight != 0 ? request.weight : (style.bold ? FW_BOLD : FW_DONTCARE);
    lf.lfItalic = request.italic || style.italic ? TRUE : FALSE;
    lf.lfUnderline = request.underline ? TRUE : FALSE;
    lf.lfStrikeOut = request.strikeOut ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(request.charSet);
    lf.lfOutPrecision = static_cast<BYTE>(request.outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(request.clipPrecision);
    lf.lfQuality = static_cast<BYTE>(request.quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(request.pitchAndFamily);
    const std::wstring face = WideFromLatin1(style.family);
    const std::size_t n = std::min(face.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
    std::copy_n(face.begin(), n, lf.lfFaceName);
    return lf;
}

GdiSurface::GdiSurface(HDC dc, double scale, GdiObjectCache* cache, HDC attrib)
    : m_dc(dc), m_attrib(attrib != nullptr ? attrib : dc), m_savedState(::SaveDC(dc)), m_cache(cache) {
    if (m_attrib != m_dc) {
        m_savedAttrib = ::SaveDC(m_attrib);
        ::SelectObject(m_attrib, ::GetStockObject(SYSTEM_FONT));
    }
    if (scale != 1.0) {
        // Glyphs are rasterised at the magnified size, so text stays sharp; edges round to device pixels.
        ::SetGraphicsMode(m_dc, GM_ADVANCED);
        const XFORM magnify{static_cast<FLOAT>(scale), 0, 0, static_cast<FLOAT>(scale), 0, 0};
        ::SetWorldTransform(m_dc, &magnify);
    }
    ::SelectObject(m_dc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(m_dc, ::GetStockObject(WHITE_BRUSH));
    ::SelectObject(m_dc, ::GetStockObject(SYSTEM_FONT));
    ::SetTextColor(m_dc, RGB(0, 0, 0));
    ::SetBkColor(m_dc, RGB(255, 255, 255));
    ::SetBkMode(m_dc, OPAQUE);
    ::SetTextAlign(m_dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::MoveToEx(m_dc, 0, 0, nullptr);
}

GdiSurface::~GdiSurface() {
    // Restoring selects the objects the device context had before, so ours can be deleted.
    ::RestoreDC(m_dc, m_savedState);
    if (m_attrib != m_dc) {
        ::RestoreDC(m_attrib, m_savedAttrib);
    }
    for (HGDIOBJ object : {m_pen, m_brush, m_font}) {
        if (object != nullptr) {
            ::DeleteObject(object);
        }
    }
}

void GdiSurface::Replace(HGDIOBJ& owned, HGDIOBJ fresh) {
    if (fresh == nullptr) {
        return; // out of GDI objects: the current one stays
    }
    ::SelectObject(m_dc, fresh);
    if (owned != nullptr) {
        ::DeleteObject(owned);
    }
    owned = fresh;
}

void GdiSurface::SelectCached(HGDIOBJ cached) {
    if (cached != nullptr) {
        ::SelectObject(m_dc, cached);
    }
}

void GdiSurface::SelectPen(const Pen* pen) {
    if (pen == nullptr) {
        return;
    }
    if (m_cache != nullptr) {
        SelectCached(m_cache->Pen(pen->GetWidth(), pen->GetColor()));
    } else {
        Replace(m_pen, ::CreatePen(PS_INSIDEFRAME, pen->GetWidth(), pen->GetColor()));
    }
    m_penWidth = std::max(1, pen->GetWidth());
}

void GdiSurface::SelectBrush(const Brush* brush) {
    if (brush == nullptr) {
        return;
    }
    if (m_cache != nullptr) {
        SelectCached(m_cache->Brush(brush->GetColor()));
    } else {
        Replace(m_brush, ::CreateSolidBrush(brush->GetColor()));
    }
}

void GdiSurface::SelectFont(const Font* font) {
    if (font == nullptr) {
        return;
    }
    const LOGFONTW lf = LogFontOf(font->GetSpec());
    HGDIOBJ fresh = m_cache != nullptr ? m_cache->Font(lf) : ::CreateFontIndirectW(&lf);
    if (fresh != nullptr && m_attrib != m_dc) {
        ::SelectObject(m_attrib, fresh); // a font may be selected into both at once
    }
    if (m_cache != nullptr) {
        SelectCached(fresh);
    } else {
        Replace(m_font, fresh);
    }
}

void GdiSurface::SetBkMode(BkMode mode) {
    ::SetBkMode(m_dc, mode == BkMode::Transparent ? TRANSPARENT : OPAQUE);
}

void GdiSurface::SetTextColor(Color color) {
    ::SetTextColor(m_dc, color);
}

void GdiSurface::NoteDrawn(const Rect& rc) {
    m_drawn = Union(m_drawn, rc);
    if (IsEmpty(rc) || m_manyRects) {
        return;
    }
    for (Rect& kept : m_rects) {
        if (kept.left <= rc.left && kept.top <= rc.top && kept.right >= rc.right &&
            kept.bottom >= rc.bottom) {
            return; // already held
        }
    }
    m_rects.push_back(rc);
    if (m_rects.size() > kMaxDrawnRects) {
        m_rects.clear();
        m_manyRects = true;
    }
}

std::vector<Rect> GdiSurface::DrawnRects() const {
    if (m_manyRects) {
        return {m_drawn};
    }
    return m_rects;
}

void GdiSurface::Rectangle(const Rect& rc) {
    const Rect r{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                 std::max(rc.top, rc.bottom)};
    if (2 * m_penWidth >= std::min(r.Width(), r.Height()) && m_penWidth > 1) {
        // An inside-frame pen wider than half the span would reach out of it; the span is all outline.
        LOGPEN pen{};
        ::GetObjectW(::GetCurrentObject(m_dc, OBJ_PEN), sizeof pen, &pen);
        HBRUSH outline = ::CreateSolidBrush(pen.lopnColor);
        const RECT fill{r.left, r.top, r.right, r.bottom};
        ::FillRect(m_dc, &fill, outline);
        ::DeleteObject(outline);
    } else {
        ::Rectangle(m_dc, r.left, r.top, r.right, r.bottom);
    }
    NoteDrawn(r);
}

// Every line is placed by its measured extent. On a device context that maps or transforms its
// coordinates (the print preview maps printer pixels onto the screen, a magnified view scales them) each
// character is also drawn at its measured advance: the glyphs, rasterised at another size, would
// otherwise drift from the widths the lines were broken by and run past the margin. On a plain screen
// context the glyphs' own advances are those widths already, and GDI draws faster without the list.
GdiSurface::MeasuredLine GdiSurface::Measure(std::string_view text) {
    MeasuredLine line{WideFromLatin1(text), {}, {}};
    const int n = static_cast<int>(line.wide.size());
    // Measured on another device (the printer, for the preview), or drawn through a mapping.
    const bool mapped =
        m_attrib != m_dc || ::GetMapMode(m_dc) != MM_TEXT || ::GetGraphicsMode(m_dc) == GM_ADVANCED;
    if (n == 0) {
        line.extent = GetTextExtent(text);
        return line;
    }
    SIZE size{};
    if (!mapped) {
        ::GetTextExtentPoint32W(m_attrib, line.wide.data(), n, &size);
        line.extent = {size.cx, size.cy};
        return line;
    }
    line.advances.resize(line.wide.size());
    if (::GetTextExtentExPointW(m_attrib, line.wide.data(), n, 0, nullptr, line.advances.data(), &size)) {
        for (int i = n - 1; i > 0; --i) {
            line.advances[i] -= line.advances[i - 1]; // cumulative widths to advances
        }
    }
    line.extent = {size.cx, size.cy};
    return line;
}

void GdiSurface::DrawLine(int x, int y, const MeasuredLine& line, const RECT* clip) {
    ::ExtTextOutW(m_dc, x, y, clip != nullptr ? ETO_CLIPPED : 0, clip, line.wide.data(),
                  static_cast<UINT>(line.wide.size()),
                  line.advances.empty() ? nullptr : line.advances.data());
}

GdiSurface::LaidLine GdiSurface::Place(std::string_view text, const Rect& rc, unsigned flags) {
    MeasuredLine line = Measure(text);
    const Size extent = line.extent;
    int x = rc.left;
    if ((flags & DT_CENTER) != 0) {
        x = rc.left + (rc.Width() - extent.cx) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
        x = rc.right - extent.cx;
    }
    const int y = (flags & DT_VCENTER) != 0 ? rc.top + (rc.Height() - extent.cy) / 2 : rc.top;
    return {text, {x, y}, std::move(line)};
}

// Several lines come from the shared line breaker and are placed one cell height apart, down to the
// rectangle's bottom: Wine's own word breaking ends a line early when a break falls right after the
// last word that fits, so its lines would differ from the rule. DT_VCENTER applies to a single line
// only, as GDI's.
std::vector<GdiSurface::LaidLine> GdiSurface::LayOut(std::string_view text, const Rect& rc, unsigned flags) {
    if ((flags & DT_SINGLELINE) != 0) {
        std::vector<LaidLine> one;
        one.push_back(Place(text, rc, flags));
        return one;
    }
    const int width = (flags & DT_WORDBREAK) != 0 ? rc.Width() : INT_MAX;
    const std::vector<TextLine> lines =
        BreakLines(text, width, [this](std::string_view run) { return GetTextExtent(run).cx; });
    const int cell = GetTextExtent("").cy;
    const unsigned across = flags & (DT_CENTER | DT_RIGHT);
    std::vector<LaidLine> laid;
    for (std::size_t i = 0; i < lines.size() && rc.top + static_cast<int>(i) * cell < rc.bottom; ++i) {
        const int top = rc.top + static_cast<int>(i) * cell;
        laid.push_back(Place(text.substr(lines[i].start, lines[i].length),
                             {rc.left, top, rc.right, top + cell}, across));
    }
    return laid;
}

std::vector<GdiSurface::PlacedLine> GdiSurface::LayOutText(std::string_view text, const Rect& rc,
                                                           unsigned flags) {
    std::vector<PlacedLine> placed;
    for (const LaidLine& laid : LayOut(text, rc, flags)) {
        placed.push_back({std::string(laid.text), laid.at});
    }
    return placed;
}

void GdiSurface::DrawText(std::string_view text, const Rect& rc, unsigned flags) {
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        return;
    }
    NoteDrawn(rc); // the text is clipped to the rectangle
    const RECT clip{rc.left, rc.top, rc.right, rc.bottom};
    for (const LaidLine& laid : LayOut(text, rc, flags)) {
        DrawLine(laid.at.x, laid.at.y, laid.line, &clip);
    }
}

void GdiSurface::TextOut(int x, int y, std::string_view text) {
    const MeasuredLine line = Measure(text);
    DrawLine(x, y, line, nullptr);
    const Size extent = line.extent;
    // Overhangs of italic or bold glyphs reach a little past the advance.
    NoteDrawn({x, y, x + extent.cx + extent.cy / 4 + 1, y + extent.cy});
}

void GdiSurface::MoveTo(int x, int y) {
    ::MoveToEx(m_dc, x, y, nullptr);
}

void GdiSurface::LineTo(int x, int y) {
    POINT from{};
    ::GetCurrentPositionEx(m_dc, &from);
    ::LineTo(m_dc, x, y);
    const int half = m_penWidth / 2 + 1;
    NoteDrawn({std::min<int>(from.x, x) - half, std::min<int>(from.y, y) - half,
               std::max<int>(from.x, x) + half, std::max<int>(from.y, y) + half});
}

Size GdiSurface::GetTextExtent(std::string_view text) {
    const std::wstring wide = WideFromLatin1(text);
    SIZE size{};
    ::GetTextExtentPoint32W(m_attrib, wide.data(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW tm{};
        ::GetTextMetricsW(m_attrib, &tm);
        size.cy = tm.tmHeight;
    }
    return {size.cx, size.cy};
}

} // namespace quorby
