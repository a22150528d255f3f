// Text shaped once and kept: the screens draw the same few hundred strings (numbers, scores, labels) at
// every repaint and tick, and shaping them again each time costs more than painting their glyphs. An
// entry is the width of a run and, once it is drawn on an image, its glyph runs; it belongs to one font
// on one kind of device at one resolution, so a printer's measurements never mix with a screen's.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>

class QPaintDevice;

namespace quorby {

// What of a paint device decides how text is shaped on it.
struct ShapingDevice {
    const QPaintDevice* device = nullptr;
    int devType = 0;
    int dpiX = 0;
    int dpiY = 0;
};

ShapingDevice ShapingDeviceOf(const QPaintDevice* device);

// A line of text ready to draw: its advance and its glyphs, placed relative to the start of its baseline.
struct ShapedLine {
    int width = 0;
    QList<QGlyphRun> runs;
};

class ShapedTextCache {
  public:
    // The advance of `text` in whole pixels, as the device's font metrics give it.
    int Width(const QFont& font, const ShapingDevice& device, const QString& text);
    // The advance and the glyphs of `text`.
    ShapedLine Line(const QFont& font, const ShapingDevice& device, const QString& text);

    void Clear();
    std::size_t Size();

    // Enough for every string of the screens and the printed pages at once.
    static constexpr std::size_t kMaxEntries = 1024;

  private:
    struct Key {
        QFont font;
        int devType;
        int dpiX;
        int dpiY;
        QString text;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        std::optional<int> width;
        std::optional<QList<QGlyphRun>> runs;
    };
    using Order = std::list<std::pair<Key, Entry>>;

    // The entry for a key, made the most recently used; a new one drops the least recently used.
    Entry& Find(const QFont& font, const ShapingDevice& device, const QString& text);
    static int WidthOf(Entry& entry, const QFont& font, const ShapingDevice& device, const QString& text);

    Order m_order;
    std::unordered_map<Key, Order::iterator, KeyHash> m_index;
};

} // namespace quorby
