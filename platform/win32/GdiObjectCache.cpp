/*
 * Looks up a GDI object by its request and makes it on the first miss. A refused creation leaves
 * nullptr in the map, so the next such request tries again. Handles given out stay the cache's: a
 * surface must have deselected them before ForgetFonts or the destructor deletes them.
 */
#include "platform/win32/GdiObjectCache.h"

namespace quorby {

GdiObjectCache::~GdiObjectCache() {
    ForgetFonts();
    for (const auto& [key, pen] : m_pens) {
        ::DeleteObject(pen);
    }
    for (const auto& [key, brush] : m_brushes) {
        ::DeleteObject(brush);
    }
}

HPEN GdiObjectCache::Pen(int width, Color color) {
    HPEN& pen = m_pens[{width, color}];
    if (pen == nullptr) {
        pen = ::CreatePen(PS_INSIDEFRAME, width, color);
    }
    return pen;
}

HBRUSH GdiObjectCache::Brush(Color color) {
    HBRUSH& brush = m_brushes[color];
    if (brush == nullptr) {
        brush = ::CreateSolidBrush(color);
    }
    return brush;
}

HFONT GdiObjectCache::Font(const LOGFONTW& request) {
    HFONT& font = m_fonts[request];
    if (font == nullptr) {
        font = ::CreateFontIndirectW(&request);
    }
    return font;
}

void GdiObjectCache::ForgetFonts() {
    for (const auto& [key, font] : m_fonts) {
        ::DeleteObject(font);
    }
    m_fonts.clear();
}

} // namespace quorby
