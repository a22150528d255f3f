// Turns a font request into a Qt font the way the window system's font mapper reads it: a positive
// height is the character cell (ascent + descent) taken from the face's OS/2 win metrics, a style word
// at the end of the face name sets the weight, kerning is off and hinting is full, so that advances are
// whole pixels.
#pragma once

#include <QFont>
#include <QString>
#include <map>
#include <string>
#include <tuple>

#include "platform/DrawingObjects.h"

namespace quorby {

// A face name split into the family and the style words at its end ("Arial Bold Italic").
struct FaceName {
    QString family;
    bool bold = false;
    bool italic = false;
};

FaceName SplitFaceName(const std::string& face);

// A font ready to draw with: text cells are `height` pixels high with the baseline `ascent` pixels
// below the cell's top.
struct ResolvedFont {
    QFont font;
    int ascent = 0;
    int height = 0;
};

// The face's vertical design metrics in font units.
struct FaceMetrics {
    int winAscent = 0;
    int winDescent = 0;
    int unitsPerEm = 0;
};

// Keeps what it resolved, so that a font made again at each repaint is resolved once. A device keeps
// one with its text (TextCaches); a surface given none has one for its own life. Used on the thread
// that draws.
class FontMapper {
  public:
    ResolvedFont Resolve(const FontSpec& request);

  private:
    using SpecKey = std::tuple<std::string, int, int, bool, bool, bool>;
    using FaceKey = std::tuple<QString, int, bool>;

    FaceMetrics MetricsOf(const QFont& font);

    static constexpr std::size_t kMaxFonts = 64;

    std::map<SpecKey, ResolvedFont> m_fonts;
    std::map<FaceKey, FaceMetrics> m_faces;
};

} // namespace quorby
