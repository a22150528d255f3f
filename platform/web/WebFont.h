// The faces the site ships and how a font request maps onto them. A positive height asks for the
// character cell (ascent + descent), as the window system's font call does: the pixel size comes from
// the face's win metrics, and the baseline is placed by hand at the cell's ascent.
#pragma once

#include <string>
#include <string_view>

#include "platform/DrawingObjects.h"

namespace quorby {

// The shipped Liberation Sans, regular and bold, under one family name of the page's own.
inline constexpr const char* WEB_FONT_FAMILY = "Quorby Sans";

// Liberation Sans' units per em and OS/2 win ascent and descent (the same in both weights).
inline constexpr int WEB_FONT_UNITS_PER_EM = 2048;
inline constexpr int WEB_FONT_WIN_ASCENT = 1854;
inline constexpr int WEB_FONT_WIN_DESCENT = 434;

// A font as the canvas draws it at one scale: its CSS font text and its cell, in the scale's pixels.
struct CanvasFont {
    std::string css; // e.g. "bold 24px \"Quorby Sans\""
    bool bold = false;
    int pixelSize = 0;
    int ascent = 0;
    int height = 0;
};

// The request's font drawn `scale` device pixels per logical pixel. The pixel size is whole, so the
// widths come close to the window system's.
CanvasFont MapCanvasFont(const FontSpec& request, double scale);

// The system font a fresh surface starts with.
FontSpec WebSystemFontSpec();

// The width in pixels of a line in the font: its characters' advances together, rounded. Italic is the
// upright face slanted, with the same advances.
int TextWidth(const CanvasFont& font, std::string_view text);

} // namespace quorby
