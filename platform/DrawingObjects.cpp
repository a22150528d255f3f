#include "platform/DrawingObjects.h"

#include <utility>

namespace quorby {

namespace {
ObjectCount g_pens;
ObjectCount g_brushes;
ObjectCount g_fonts;

void Made(ObjectCount& c) {
    ++c.live;
    ++c.created;
}
} // namespace

Pen::Pen(Color color, int width) : m_color(color), m_width(width) {
    Made(g_pens);
}
Pen::~Pen() {
    --g_pens.live;
}
const ObjectCount& Pen::Count() {
    return g_pens;
}

Brush::Brush(Color color) : m_color(color) {
    Made(g_brushes);
}
Brush::~Brush() {
    --g_brushes.live;
}
const ObjectCount& Brush::Count() {
    return g_brushes;
}

Font::Font(FontSpec request) : m_spec(std::move(request)) {
    Made(g_fonts);
}
Font::~Font() {
    --g_fonts.live;
}
const ObjectCount& Font::Count() {
    return g_fonts;
}

} // namespace quorby
