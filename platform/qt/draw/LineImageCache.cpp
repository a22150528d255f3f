/*
 * Draws lines of text into transparent images and keeps them, most recently used first, in a list
 * with a hash index into it. DrawnBefore notes a line's first drawing, CompositesLikeQt decides
 * per font whether kept pixels can stand in for Qt's own, and Find returns the kept image or
 * renders it. Find asks none of the other checks, Fits included, so a caller has to do so
 * beforehand. The byte count must follow each change to the list, since eviction goes by it.
 */
#include "platform/qt/draw/LineImageCache.h"

#include <QHashFunctions>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorby {

namespace {

// Room around the glyphs' design boxes for the smoothing of their edges.
constexpr int kMarginPixels = 2;

std::size_t BytesOf(const QImage& image) {
    return static_cast<std::size_t>(image.sizeInBytes());
}

// The box is rounded outwards before the margin is added: a left edge of 1.2 at scale 1.5 gives 1
// - 2 = -1, a right edge of 10.1 gives 16 + 2 = 18, so the image is 19 pixels wide.
LineImage Render(const QList<QGlyphRun>& runs, QColor colour, double scale) {
    QRectF box;
    for (const QGlyphRun& run : runs) {
        box |= run.boundingRect();
    }
    const int left = static_cast<int>(std::floor(box.left() * scale)) - kMarginPixels;
    const int top = static_cast<int>(std::floor(box.top() * scale)) - kMarginPixels;
    const int right = static_cast<int>(std::ceil(box.right() * scale)) + kMarginPixels;
    const int bottom = static_cast<int>(std::ceil(box.bottom() * scale)) + kMarginPixels;
    LineImage line;
    line.offset = QPoint(left, top);
    line.image = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    line.image.fill(Qt::transparent);
    QPainter painter(&line.image);
    // The surface's own hints, so that the glyphs are filled exactly as they would be on the page.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The shift comes before the scaling because the offset is in device pixels.
    painter.translate(-left, -top);
    painter.scale(scale, scale);
    painter.setPen(colour);
    for (const QGlyphRun& run : runs) {
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    return line;
}

// Alpha is ignored, and `b` is read at the size of `a`, so both must be equally large.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])),
                                std::abs(qGreen(p[x]) - qGreen(q[x])), std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return largest;
}

// Blending two letters' shared edge pixels in another order may round a step or two apart.
constexpr int kRoundingSteps = 2;

enum class Probe { Same, Differs, NoInk };

// The runs drawn by Qt onto `back` against their kept pixels composited onto it.
Probe CompareOn(const QList<QGlyphRun>& runs, QColor text, QColor back, double scale) {
    const LineImage line = Render(runs, text, scale);
    QImage direct(line.image.size(), QImage::Format_RGB32);
    direct.fill(back);
    QImage kept = direct;
    const QImage blank = direct;
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Moved by the line's offset, so that these glyphs land on the same pixels as the kept
        // image drawn at 0, 0 below.
        painter.translate(-line.offset);
        painter.scale(scale, scale);
        painter.setPen(text);
        for (const QGlyphRun& run : runs) {
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    {
        QPainter painter(&kept);
        painter.drawImage(0, 0, line.image);
    }
    // Tested first: without ink both images equal the background and would pass as the same.
    if (LargestChannelDifference(direct, blank) == 0) {
        return Probe::NoInk;
    }
    return LargestChannelDifference(direct, kept) <= kRoundingSteps ? Probe::Same : Probe::Differs;
}

} // namespace

// Four bytes a pixel, reckoned in floating point so that a huge line cannot overflow. A box of
// 1000 by 40 at scale 2 needs 2004 x 84 x 4 = 673344 bytes and fits.
bool LineImageCache::Fits(const QRectF& box, double scale) {
    const double margins = 2.0 * kMarginPixels;
    return (box.width() * scale + margins) * (box.height() * scale + margins) * 4 <= kMaxLineBytes;
}

std::size_t LineImageCache::KeyHash::operator()(const Key& key) const noexcept {
    return qHashMulti(0, key.font, key.devType, key.dpiY, key.text, key.colour, key.scale);
}

std::size_t LineImageCache::FontKeyHash::operator()(const FontKey& key) const noexcept {
    return qHashMulti(0, key.font, key.devType, key.dpiY, key.scale);
}

bool LineImageCache::DrawnBefore(const QFont& font, int devType, int dpiY, const QString& text, QColor colour,
                                 double scale) {
    const Key key{font, devType, dpiY, text, colour.rgba(), scale};
    if (m_index.contains(key)) {
        return true;
    }
    const std::size_t hash = KeyHash{}(key);
    // The note is used up here, as the line is now expected to be kept. If it is not, or is
    // evicted later, its next drawing counts as a first one again.
    if (m_drawnOnce.erase(hash) != 0) {
        return true;
    }
    if (m_drawnOnce.size() >= kMaxNotedLines) {
        m_drawnOnce.clear();
    }
    m_drawnOnce.insert(hash);
    return false;
}

// The answer is stored without the text, so the first line with ink decides for the font at that
// scale.
bool LineImageCache::CompositesLikeQt(const QFont& font, int devType, int dpiY, double scale,
                                      const QList<QGlyphRun>& runs) {
    FontKey key{font, devType, dpiY, scale};
    if (const auto it = m_composites.find(key); it != m_composites.end()) {
        return it->second;
    }
    // Dark on light, light on dark and a colour on gray: subpixel coverage tints the edges of the first
    // two, gamma correction moves the mid-tones of the last.
    struct Colours {
        QColor text;
        QColor back;
    };
    const Colours probes[] = {
        {Qt::black, Qt::white}, {Qt::white, Qt::black}, {QColor(30, 144, 255), Qt::gray}};
    bool same = true;
    for (const Colours& c : probes) {
        const Probe probe = CompareOn(runs, c.text, c.back, scale);
        if (probe == Probe::NoInk) {
            // Not stored, so that a later line with ink can still decide.
            return false;
        }
        same = same && probe == Probe::Same;
    }
    m_composites.emplace(std::move(key), same);
    return same;
}

LineImage LineImageCache::Find(const QFont& font, int devType, int dpiY, const QString& text, QColor colour,
                               double scale, const QList<QGlyphRun>& runs) {
    Key key{font, devType, dpiY, text, colour.rgba(), scale};
    if (const auto it = m_index.find(key); it != m_index.end()) {
        // Splicing moves the node without invalidating the iterator held in the index.
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }
    LineImage line = Render(runs, colour, scale);
    m_bytes += BytesOf(line.image);
    m_order.emplace_front(key, line);
    m_index.emplace(std::move(key), m_order.begin());
    // The newest line stays even if it alone exceeds the limit.
    while (m_bytes > kMaxBytes && m_order.size() > 1) {
        DropOldest();
    }
    return line;
}

// The list must not be empty. Its last node goes last, because the byte count and the index entry
// are looked up through it.
void LineImageCache::DropOldest() {
    m_bytes -= BytesOf(m_order.back().second.image);
    m_index.erase(m_order.back().first);
    m_order.pop_back();
}

void LineImageCache::Clear() {
    m_index.clear();
    m_order.clear();
    m_bytes = 0;
    m_composites.clear();
    m_drawnOnce.clear();
}

std::size_t LineImageCache::Bytes() {
    return m_bytes;
}

} // namespace quorby
