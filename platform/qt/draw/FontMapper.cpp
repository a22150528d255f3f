/*
 * Resolves a font request to a QFont with its cell height and baseline. Resolve looks the request
 * up first; on a miss it splits the face name, builds the font, has MetricsOf read the face's
 * design metrics and scales those to pixels. Two maps are kept: finished fonts per request,
 * emptied when full, and metrics per face, which stay. Neither is locked, so an instance belongs
 * to one thread.
 */
#include "platform/qt/draw/FontMapper.h"

#include "platform/FaceName.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace quorby {

namespace {

// A height of 0 asks for the default size.
constexpr int kDefaultCellHeight = 16;
// Offsets of usWinAscent and usWinDescent in the OS/2 table.
constexpr int kWinAscentOffset = 74;
constexpr int kWinDescentOffset = 76;
// Any pixel size will do for reading size-independent tables.
constexpr int kProbePixelSize = 100;

int ReadBigEndian16(const QByteArray& table, int offset) {
    const auto hi = static_cast<unsigned char>(table[offset]);
    const auto lo = static_cast<unsigned char>(table[offset + 1]);
    return (hi << 8) | lo;
}

int RoundedRatio(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// An explicit weight beats the style word: "Arial Bold" with weight 400 comes out at 400, with
// weight 0 at bold.
QFont::Weight WeightFor(const FontSpec& request, const FaceName& face) {
    if (request.weight > 0) {
        return static_cast<QFont::Weight>(std::clamp(request.weight, 1, 1000));
    }
    return face.bold ? QFont::Bold : QFont::Normal;
}

} // namespace

FaceName SplitFaceName(const std::string& face) {
    const FaceStyle style = SplitFaceStyle(face);
    return {QString::fromLatin1(style.family.data(), static_cast<qsizetype>(style.family.size())), style.bold,
            style.italic};
}

// The key leaves out the size, since the result is in font units. Ascent plus descent is above
// zero on return, because Resolve divides by the sum.
FaceMetrics FontMapper::MetricsOf(const QFont& font) {
    const FaceKey key{font.family(), font.weight(), font.italic()};
    if (const auto it = m_faces.find(key); it != m_faces.end()) {
        return it->second;
    }
    QFont probe(font);
    probe.setPixelSize(kProbePixelSize);
    const QRawFont raw = QRawFont::fromFont(probe);
    FaceMetrics m;
    m.unitsPerEm = std::max(1, static_cast<int>(raw.unitsPerEm()));
    const QByteArray os2 = raw.fontTable("OS/2");
    // A missing or short table must not be indexed; the metrics then stay zero and the fallback
    // below fills them.
    if (os2.size() >= kWinDescentOffset + 2) {
        m.winAscent = ReadBigEndian16(os2, kWinAscentOffset);
        m.winDescent = ReadBigEndian16(os2, kWinDescentOffset);
    }
    if (m.winAscent + m.winDescent <= 0) {
        // A face without win metrics: take the ascent and descent Qt reports.
        const QFontMetricsF fm(probe);
        m.winAscent = static_cast<int>(std::lround(fm.ascent() * m.unitsPerEm / kProbePixelSize));
        m.winDescent = static_cast<int>(std::lround(fm.descent() * m.unitsPerEm / kProbePixelSize));
        if (m.winAscent + m.winDescent <= 0) {
            m.winAscent = m.unitsPerEm;
        }
    }
    m_faces.emplace(key, m);
    return m;
}

ResolvedFont FontMapper::Resolve(const FontSpec& request) {
    const SpecKey key{request.face,   request.height,    request.weight,
                      request.italic, request.underline, request.strikeOut};
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }

    const FaceName face = SplitFaceName(request.face);
    QFont font(face.family);
    font.setWeight(WeightFor(request, face));
    font.setItalic(request.italic || face.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    // The width, escapement and orientation requests are not honoured: every caller asks for 0.

    const FaceMetrics m = MetricsOf(font);
    const int cellUnits = m.winAscent + m.winDescent;
    ResolvedFont resolved;
    int pixelSize = 0;
    if (request.height < 0) {
        // A negative height asks for the em height; the cell follows from it.
        pixelSize = -request.height;
        // Ascent and descent are rounded separately: with 1854 and 434 units at 2048 per em, a
        // height of -12 gives 11 + 3 = 14.
        resolved.ascent = RoundedRatio(pixelSize, m.winAscent, m.unitsPerEm);
        resolved.height = resolved.ascent + RoundedRatio(pixelSize, m.winDescent, m.unitsPerEm);
    } else {
        const int cell = request.height == 0 ? kDefaultCellHeight : request.height;
        // With the same 1854 + 434 units, a cell of 16 gives an em of 14 pixels (14.3) and an
        // ascent of 13 (12.97).
        pixelSize = RoundedRatio(cell, m.unitsPerEm, cellUnits);
        resolved.ascent = RoundedRatio(cell, m.winAscent, cellUnits);
        resolved.height = cell;
    }
    font.setPixelSize(std::max(1, pixelSize));
    resolved.font = font;

    // Emptied whole rather than by age; callers hold copies, so nothing they use goes away.
    if (m_fonts.size() >= kMaxFonts) {
        m_fonts.clear();
    }
    m_fonts.emplace(key, resolved);
    return resolved;
}

} // namespace quorby
