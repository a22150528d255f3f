#include "platform/qt/draw/QtSurface.h"

#include "platform/qt/draw/Latin1.h"

#include <QColor>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/PixelRules.h"
#include "platform/qt/draw/LineImageCache.h"
#include "platform/qt/draw/RunWidths.h"

namespace quorby {

namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
// The background colour of an opaque text cell: the window system's default, which nothing changes.
constexpr Color kBackground = kWhite;

QColor ToQColor(Color c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Text is 8-bit Latin-1. A single line draws its line feeds and other control characters as nothing.
QString ToDisplayText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x20) {
            shown.push_back(ch);
        }
    }
    return FromLatin1(shown);
}

} // namespace

FontSpec SystemFontSpec() {
    FontSpec request;
    request.height = 16;
    request.weight = 700;
    request.face = "Sans";
    return request;
}

QtSurface::QtSurface(QPainter& painter, Point origin, TextCaches* caches)
    : m_painter(&painter), m_fonts(caches != nullptr ? &caches->fonts : &m_ownFonts),
      m_shapes(caches != nullptr ? &caches->shaped : &m_ownShapes),
      m_lines(caches != nullptr ? &caches->lines : nullptr) {
    Begin(origin);
}

QtSurface::QtSurface(QPaintDevice& device, Point origin)
    : m_ownPainter(std::make_unique<QPainter>(&device)), m_painter(m_ownPainter.get()), m_fonts(&m_ownFonts),
      m_shapes(&m_ownShapes) {
    Begin(origin);
}

QtSurface::~QtSurface() {
    m_painter->restore();
    if (m_ownPainter) {
        m_ownPainter->end();
    }
}

void QtSurface::Begin(Point origin) {
    m_painter->save();
    m_painter->translate(origin.x, origin.y);
    // Shapes land on whole pixels exactly; text keeps its smoothing.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_device = ShapingDeviceOf(m_painter->device());
    const QPaintEngine* engine = m_painter->paintEngine();
    m_drawsGlyphRuns = engine != nullptr && engine->type() == QPaintEngine::Raster;
    m_penColor = kBlack;
    m_penWidth = 1;
    m_brushColor = kWhite;
    m_textColor = kBlack;
    m_bkMode = BkMode::Opaque;
    m_fontChosen = false; // the system font is looked up only if text comes before a selection
}

void QtSurface::EnsureFont() {
    if (!m_fontChosen) {
        UseFont(SystemFontSpec());
    }
}

void QtSurface::SelectPen(const Pen* pen) {
    if (pen != nullptr) {
        m_penColor = pen->GetColor();
        m_penWidth = pen->GetWidth();
    }
}

void QtSurface::SelectBrush(const Brush* brush) {
    if (brush != nullptr) {
        m_brushColor = brush->GetColor();
    }
}

void QtSurface::SelectFont(const Font* font) {
    if (font != nullptr) {
        UseFont(font->GetSpec());
    }
}

void QtSurface::UseFont(const FontSpec& request) {
    m_fontChosen = true;
    m_font = m_fonts->Resolve(request);
    m_painter->setFont(m_font.font);
}

void QtSurface::SetBkMode(BkMode mode) {
    m_bkMode = mode;
}

void QtSurface::SetTextColor(Color color) {
    m_textColor = color;
}

void QtSurface::FillPixels(int left, int top, int width, int height, Color color) {
    if (width > 0 && height > 0) {
        m_painter->fillRect(QRect(left, top, width, height), ToQColor(color));
    }
}

void QtSurface::Rectangle(const Rect& rc) {
    const RectangleFills fills = RectangleFillsFor(rc, m_penWidth, m_penColor, m_brushColor);
    for (int i = 0; i < fills.count; ++i) {
        const Rect& area = fills.fills[i].area;
        FillPixels(area.left, area.top, area.Width(), area.Height(), fills.fills[i].color);
    }
}

void QtSurface::MoveTo(int x, int y) {
    m_current = {x, y};
}

void QtSurface::LineTo(int x, int y) {
    const Point from = m_current;
    m_current = {x, y};
    if (from == m_current) {
        return;
    }
    ForEachLineFill(from, m_current, m_penWidth,
                    [this](const Rect& r) { FillPixels(r.left, r.top, r.Width(), r.Height(), m_penColor); });
    if (m_linesVisibleAtAnyScale) {
        // Shrunk to the screen, a line a few device pixels wide falls between the screen's pixels; a
        // cosmetic pen (width 0) covers at least one screen pixel at any scale, from the first pixel's
        // centre to the last one's.
        const QPointF start(from.x + 0.5, from.y + 0.5);
        const QPointF end(x + 0.5, y + 0.5);
        const QPointF step = (end - start) / std::max(std::abs(x - from.x), std::abs(y - from.y));
        m_painter->setPen(QPen(ToQColor(m_penColor), 0));
        m_painter->drawLine(start, end - step);
    }
}

int QtSurface::LineWidth(std::string_view text) {
    return m_shapes->Width(m_font.font, m_device, ToDisplayText(text));
}

ShapedLine QtSurface::Shape(const QString& shown) {
    if (m_drawsGlyphRuns) {
        return m_shapes->Line(m_font.font, m_device, shown);
    }
    return {m_shapes->Width(m_font.font, m_device, shown), {}};
}

Size QtSurface::GetTextExtent(std::string_view text) {
    EnsureFont();
    return {LineWidth(text), m_font.height};
}

std::optional<QtSurface::KeptLine> QtSurface::FindKeptLine(const QPointF& baseline, const QString& shown,
                                                           const ShapedLine& shaped) {
    if (m_lines == nullptr || !m_drawsGlyphRuns || shaped.runs.isEmpty()) {
        return std::nullopt;
    }
    const QTransform device = m_painter->deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0) {
        return std::nullopt;
    }
    const double scale = device.m11();
    const QPointF origin = device.map(baseline);
    const QPoint whole = origin.toPoint();
    if (origin != QPointF(whole)) {
        return std::nullopt;
    }
    QRectF box;
    for (const QGlyphRun& run : shaped.runs) {
        box |= run.boundingRect();
    }
    if (!LineImageCache::Fits(box, scale)) {
        return std::nullopt;
    }
    LineImageCache& cache = *m_lines;
    const QColor colour = ToQColor(m_textColor);
    if (!cache.DrawnBefore(m_font.font, m_device.devType, m_device.dpiY, shown, colour, scale)) {
        return std::nullopt;
    }
    // Glyphs above Qt's glyph cache are filled from outlines, which blend as kept pixels do; smaller
    // ones come from the cache, whose coverage may be subpixel or gamma-corrected.
    if (m_font.font.pixelSize() * scale < kQtMaxCachedGlyphPixels &&
        !cache.CompositesLikeQt(m_font.font, m_device.devType, m_device.dpiY, scale, shaped.runs)) {
        return std::nullopt;
    }
    const LineImage line =
        cache.Find(m_font.font, m_device.devType, m_device.dpiY, shown, colour, scale, shaped.runs);
    return KeptLine{line.image, QRect(whole + line.offset, line.image.size())};
}

std::optional<QRect> QtSurface::DeviceClip(const QRect& clip) const {
    // Clipping by hand is exact only where logical pixels are whole blocks of device pixels.
    const QTransform device = m_painter->deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() < 1 ||
        device.m11() != std::floor(device.m11())) {
        return std::nullopt;
    }
    const QRectF mapped = device.mapRect(QRectF(clip));
    const QRect whole = mapped.toRect();
    if (QRectF(whole) != mapped) {
        return std::nullopt;
    }
    return whole;
}

void QtSurface::DrawKeptLine(const KeptLine& kept, const QRect* deviceClip) {
    const QRect visible = deviceClip != nullptr ? kept.target & *deviceClip : kept.target;
    if (visible.isEmpty()) {
        return;
    }
    // Place the pixels in device pixels, 1:1, whatever scale the painter draws the page at.
    const QTransform world = m_painter->worldTransform();
    m_painter->setWorldTransform(m_painter->deviceTransform().inverted() * world);
    m_painter->drawImage(visible.topLeft(), kept.image, visible.translated(-kept.target.topLeft()));
    m_painter->setWorldTransform(world);
}

void QtSurface::DrawLine(int x, int y, const QString& shown, const ShapedLine& shaped, const QRect* clip) {
    // Looked up once: a lookup counts as a draw of the line towards keeping it.
    DrawLine(x, y, shown, shaped, FindKeptLine(QPointF(x, y + m_font.ascent), shown, shaped), clip);
}

void QtSurface::DrawLine(int x, int y, const QString& shown, const ShapedLine& shaped,
                         const std::optional<KeptLine>& kept, const QRect* clip) {
    const QPointF baseline(x, y + m_font.ascent);
    const std::optional<QRect> deviceClip = clip != nullptr && kept ? DeviceClip(*clip) : std::nullopt;
    if (clip != nullptr && !deviceClip) {
        // The painter clips what Qt draws itself; kept lines and cells are clipped here, which saves
        // the painter's state changes on every line.
        m_painter->save();
        m_painter->setClipRect(*clip, Qt::IntersectClip);
        DrawLine(x, y, shown, shaped, kept, nullptr);
        m_painter->restore();
        return;
    }
    if (m_bkMode == BkMode::Opaque) {
        const QRect cell(x, y, shaped.width, m_font.height);
        const QRect filled = clip != nullptr ? cell & *clip : cell;
        FillPixels(filled.left(), filled.top(), filled.width(), filled.height(), kBackground);
    }
    if (kept) {
        DrawKeptLine(*kept, deviceClip ? &*deviceClip : nullptr);
        return;
    }
    m_painter->setPen(ToQColor(m_textColor));
    if (m_drawsGlyphRuns) {
        for (const QGlyphRun& run : shaped.runs) {
            m_painter->drawGlyphRun(baseline, run);
        }
        return;
    }
    // Surfaces may share a painter (a client surface opened during a repaint), so set the font each time.
    m_painter->setFont(m_font.font);
    m_painter->drawText(baseline, shown);
}

void QtSurface::TextOut(int x, int y, std::string_view text) {
    EnsureFont();
    const QString shown = ToDisplayText(text);
    DrawLine(x, y, shown, Shape(shown), nullptr);
}

void QtSurface::DrawSingleLine(std::string_view text, const Rect& rc, unsigned flags, const QRect& clip) {
    const QString shown = ToDisplayText(text);
    const ShapedLine shaped = Shape(shown);
    const Point at = PlaceTextLine(rc, flags, shaped.width, m_font.height);
    DrawLine(at.x, at.y, shown, shaped, &clip);
}

std::optional<Rect> QtSurface::SingleLineBox(std::string_view text, const Rect& rc, unsigned flags) {
    if ((flags & DT_SINGLELINE) == 0 || rc.Width() <= 0 || rc.Height() <= 0) {
        return std::nullopt;
    }
    EnsureFont();
    const QString shown = ToDisplayText(text);
    const ShapedLine shaped = Shape(shown);
    if (!m_drawsGlyphRuns || shaped.runs.isEmpty() || m_font.font.italic()) {
        return std::nullopt;
    }
    const Point at = PlaceTextLine(rc, flags, shaped.width, m_font.height);
    QRectF line; // the runs' boxes as the layout gives them, around the baseline
    for (const QGlyphRun& run : shaped.runs) {
        line |= run.boundingRect();
    }
    const int margin = std::max(2, m_font.height / 12); // bearings, smoothing, a bolder face made by Qt
    QRect box = line.translated(at.x, at.y + m_font.ascent)
                    .toAlignedRect()
                    .adjusted(-margin, -margin, margin, margin);
    if (m_bkMode == BkMode::Opaque) {
        box |= QRect(at.x, at.y, shaped.width, m_font.height);
    }
    box &= QRect(rc.left, rc.top, rc.Width(), rc.Height());
    return Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

void QtSurface::DrawText(std::string_view text, const Rect& rc, unsigned flags) {
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        return;
    }
    EnsureFont();
    // Each line is clipped to the rectangle.
    const QRect clip(rc.left, rc.top, rc.Width(), rc.Height());
    // Words measured through the kept shapes, so that a repaint measures nothing again.
    const auto measure = [this](std::string_view word) { return LineWidth(word); };
    const std::optional<RunWidths> widths =
        (flags & DT_SINGLELINE) != 0 ? std::nullopt : std::optional<RunWidths>(std::in_place, text, measure);
    ForEachTextLine(
        text, rc, flags, m_font.height,
        [&](std::string_view run) {
            const std::optional<int> w = widths->Of(run);
            return w ? *w : LineWidth(run);
        },
        [&](std::string_view line, const Rect& box, unsigned lineFlags) {
            DrawSingleLine(line, box, lineFlags, clip);
        });
}

} // namespace quorby
