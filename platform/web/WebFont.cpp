/*
 * Turns a font request into the CSS text and pixel cell the canvas draws with, and measures lines
 * in the result. The mapping settles bold and italic first, from the face name or the request's
 * own fields, then sizes by the sign of the height. Measuring uses only the weight and the whole
 * pixel size that the mapping left in the CanvasFont.
 */
#include "platform/web/WebFont.h"

#include <algorithm>
#include <cmath>

#include "platform/FaceName.h"
#include "platform/web/FaceAdvances.h"

namespace quorby {

namespace {

// The window system's default cell height, for a request of height 0.
constexpr int kDefaultCellHeight = 16;
constexpr int kBoldWeight = 700;
constexpr int kCellUnits = WEB_FONT_WIN_ASCENT + WEB_FONT_WIN_DESCENT;

int RoundedRatio(double value, int numerator, int denominator) {
    return static_cast<int>(std::lround(value * numerator / denominator));
}

} // namespace

FontSpec WebSystemFontSpec() {
    FontSpec request;
    request.height = kDefaultCellHeight;
    request.weight = kBoldWeight;
    request.face = "Sans";
    return request;
}

CanvasFont MapCanvasFont(const FontSpec& request, double scale) {
    const FaceStyle face = SplitFaceStyle(request.face);
    const bool bold = face.bold || request.weight >= 600;
    const bool italic = face.italic || request.italic;
    CanvasFont font;
    if (request.height < 0) {
        // A negative height asks for the em height; the cell follows from it.
        const double em = -request.height * scale;
        // A height of -16 at scale 1 gives 16 pixels, ascent 14 (from 14.48) and descent 3 (from
        // 3.39), so a cell of 17.
        font.pixelSize = std::max(1, static_cast<int>(std::lround(em)));
        font.ascent = RoundedRatio(em, WEB_FONT_WIN_ASCENT, WEB_FONT_UNITS_PER_EM);
        font.height = font.ascent + RoundedRatio(em, WEB_FONT_WIN_DESCENT, WEB_FONT_UNITS_PER_EM);
    } else {
        const double cell = (request.height == 0 ? kDefaultCellHeight : request.height) * scale;
        // Height 0 at scale 2 is a cell of 32, which gives 29 pixels (from 28.64) and ascent 26
        // (from 25.93).
        font.pixelSize = std::max(1, RoundedRatio(cell, WEB_FONT_UNITS_PER_EM, kCellUnits));
        font.ascent = RoundedRatio(cell, WEB_FONT_WIN_ASCENT, kCellUnits);
        font.height = static_cast<int>(std::lround(cell));
    }
    font.bold = bold;
    font.css = std::string(italic ? "italic " : "") + (bold ? "bold " : "") + std::to_string(font.pixelSize) +
               "px \"" + WEB_FONT_FAMILY + "\"";
    return font;
}

int TextWidth(const CanvasFont& font, std::string_view text) {
    const FaceAdvances& advances = ShippedFaceAdvances(font.bold);
    long units = 0;
    for (const char ch : text) {
        // Where char is signed, a Latin-1 letter above 127 would otherwise index before the table.
        units += advances[static_cast<unsigned char>(ch)];
    }
    // Rounding once, after the sum, keeps per-character errors from adding up along the line.
    return static_cast<int>(std::lround(static_cast<double>(units) * font.pixelSize / WEB_FONT_UNITS_PER_EM));
}

} // namespace quorby
