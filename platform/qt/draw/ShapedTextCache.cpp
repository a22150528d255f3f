/*
 * Keeps the width and glyph runs of recently used text lines, dropping the least recently used one
 * when full. A list holds the entries in order of use and a hash map points into it; both change
 * together in Find. Width and Line go through Find and fill in just the part of the entry they
 * need, so text that is only measured is not laid out into glyphs.
 */
#include "platform/qt/draw/ShapedTextCache.h"

#include <QFontMetrics>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPointF>
#include <QTextLayout>
#include <QTextOption>

namespace quorby {

namespace {

// One line of text laid out as drawText lays it out, its glyph positions moved so that the baseline
// starts at (0, 0).
QList<QGlyphRun> ShapeLine(const QFont& font, const QPaintDevice* device, const QString& text) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return {};
    }
    // Glyphs come placed from the layout's top-left. With the line at y 0 and an ascent of 12, a
    // glyph at y 12 moves to 0, so a kept run can be drawn at any baseline.
    const QPointF baseline(line.x(), line.y() + line.ascent());
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) {
            p -= baseline;
        }
        run.setPositions(positions);
        // The layout hands each run its box in layout coordinates; move it with the glyphs.
        run.setBoundingRect(run.boundingRect().translated(-baseline));
    }
    return runs;
}

} // namespace

ShapingDevice ShapingDeviceOf(const QPaintDevice* device) {
    ShapingDevice d;
    d.device = device;
    if (device != nullptr) {
        d.devType = device->devType();
        d.dpiX = device->logicalDpiX();
        d.dpiY = device->logicalDpiY();
    }
    return d;
}

std::size_t ShapedTextCache::KeyHash::operator()(const Key& key) const noexcept {
    return qHashMulti(0, key.font, key.devType, key.dpiX, key.dpiY, key.text);
}

ShapedTextCache::Entry& ShapedTextCache::Find(const QFont& font, const ShapingDevice& device,
                                              const QString& text) {
    // The device pointer is left out of the key, so devices of the same type and resolution share
    // an entry.
    Key key{font, device.devType, device.dpiX, device.dpiY, text};
    if (const auto it = m_index.find(key); it != m_index.end()) {
        // Splicing moves the node without invalidating the iterator kept in the index.
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }
    if (m_order.size() >= kMaxEntries) {
        // The index goes first, since the key it is erased by lives in the list node that is then
        // destroyed.
        m_index.erase(m_order.back().first);
        m_order.pop_back();
    }
    m_order.emplace_front(key, Entry{});
    m_index.emplace(std::move(key), m_order.begin());
    return m_order.front().second;
}

int ShapedTextCache::Width(const QFont& font, const ShapingDevice& device, const QString& text) {
    Entry& entry = Find(font, device, text);
    return WidthOf(entry, font, device, text);
}

ShapedLine ShapedTextCache::Line(const QFont& font, const ShapingDevice& device, const QString& text) {
    Entry& entry = Find(font, device, text);
    // An empty list of runs still counts as shaped, so a line without glyphs is not laid out
    // again.
    if (!entry.runs) {
        entry.runs = ShapeLine(font, device.device, text);
    }
    return {WidthOf(entry, font, device, text), *entry.runs};
}

int ShapedTextCache::WidthOf(Entry& entry, const QFont& font, const ShapingDevice& device,
                             const QString& text) {
    // The font metrics' own figure, so that a measured run is exactly what the metrics say it is.
    if (!entry.width) {
        entry.width = QFontMetrics(font, device.device).horizontalAdvance(text);
    }
    return *entry.width;
}

void ShapedTextCache::Clear() {
    m_index.clear();
    m_order.clear();
}

std::size_t ShapedTextCache::Size() {
    return m_order.size();
}

} // namespace quorby
