// Lines of text kept as drawn pixels. Qt caches glyph images only up to 64 device pixels; above that it
// fills every glyph's outline at every draw, which made the big numbers and scores the slowest part of
// a repaint. Below it Qt blends each glyph's coverage pixel by pixel, which dominated a tick. A line
// drawn once onto a transparent premultiplied image and composited gives the same pixels (both blend
// colour x coverage over the destination) wherever the coverage is gray and blended linearly, so each
// such line is drawn once per font, colour and device scale and then only copied. Only a line drawn a
// second time is kept: a screen drawn once (the instructions) keeps no pixels and runs no probe.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace quorby {

// Qt's own limit, in device pixels, for glyphs it keeps as images.
constexpr int kQtMaxCachedGlyphPixels = 64;

// A line's pixels and where its top-left lies relative to the start of its baseline, in device pixels.
struct LineImage {
    QImage image;
    QPoint offset;
};

class LineImageCache {
  public:
    // Whether a line of `box` (logical pixels) at `scale` is small enough to keep; a wider one, such as a
    // line of a printed page at printer resolution, is filled from its outlines as before.
    static bool Fits(const QRectF& box, double scale);

    // The pixels of `runs` (glyphs relative to the start of the baseline) in `colour` at `scale` device
    // pixels per logical pixel; `font`, `text`, `devType` and `dpiY` name the runs.
    LineImage Find(const QFont& font, int devType, int dpiY, const QString& text, QColor colour, double scale,
                   const QList<QGlyphRun>& runs);

    // Whether the line was drawn before and so is worth keeping. A line met for the first time is only
    // noted (by its hash: a collision merely keeps a line one draw early) and is drawn by Qt itself.
    bool DrawnBefore(const QFont& font, int devType, int dpiY, const QString& text, QColor colour,
                     double scale);

    // Whether kept lines of `font` composite to the pixels Qt draws for its glyphs at `scale`: true where
    // Qt blends gray coverage linearly, false where it blends subpixel (LCD) coverage or corrects gamma.
    // Found once per font by drawing `runs` both ways; runs without ink decide nothing and give false.
    bool CompositesLikeQt(const QFont& font, int devType, int dpiY, double scale,
                          const QList<QGlyphRun>& runs);

    void Clear();
    std::size_t Bytes();

    // A few screens' worth of large lines; the least recently drawn go first.
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;
    static constexpr double kMaxLineBytes = 4 << 20;
    // Lines noted as drawn once; the notes start afresh when full.
    static constexpr std::size_t kMaxNotedLines = 4096;

  private:
    struct Key {
        QFont font;
        int devType;
        int dpiY;
        QString text;
        QRgb colour;
        double scale;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    using Order = std::list<std::pair<Key, LineImage>>;

    struct FontKey {
        QFont font;
        int devType;
        int dpiY;
        double scale;
        bool operator==(const FontKey& other) const = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& key) const noexcept;
    };

    void DropOldest();

    Order m_order;
    std::unordered_map<Key, Order::iterator, KeyHash> m_index;
    std::size_t m_bytes = 0;
    std::unordered_map<FontKey, bool, FontKeyHash> m_composites;
    std::unordered_set<std::size_t> m_drawnOnce; // hashes of lines drawn once and not kept
};

} // namespace quorby
