/*
 * Pens, brushes and fonts report their making and destruction to the census g_census points at, if
 * there is one. Censuses form a stack through m_outer, so they must be destroyed in the reverse
 * order of their construction. An inner census does not add its counts to the outer one when it
 * ends.
 */
#include "platform/DrawingObjects.h"

#include <utility>

namespace quorby {

namespace {

DrawingObjectCensus* g_census = nullptr;

void Made(ObjectCount* count) {
    if (count != nullptr) {
        ++count->live;
        ++count->created;
    }
}

// live may fall below zero: an object made before the census and destroyed during it gives -1.
void Destroyed(ObjectCount* count) {
    if (count != nullptr) {
        --count->live;
    }
}

} // namespace

DrawingObjectCensus::DrawingObjectCensus() : m_outer(g_census) {
    g_census = this;
}

DrawingObjectCensus::~DrawingObjectCensus() {
    g_census = m_outer;
}

ObjectCount* DrawingObjectCensus::Counting(ObjectCount DrawingObjectCensus::*kind) {
    return g_census != nullptr ? &(g_census->*kind) : nullptr;
}

Pen::Pen(Color color, int width) : m_color(color), m_width(width) {
    Made(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_pens));
}
Pen::~Pen() {
    Destroyed(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_pens));
}

Brush::Brush(Color color) : m_color(color) {
    Made(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_brushes));
}
Brush::~Brush() {
    Destroyed(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_brushes));
}

Font::Font(FontSpec request) : m_spec(std::move(request)) {
    Made(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_fonts));
}
Font::~Font() {
    Destroyed(DrawingObjectCensus::Counting(&DrawingObjectCensus::m_fonts));
}

} // namespace quorby
