/*
 * Forwards each drawing call unchanged to the page, adding the id of the canvas chosen at
 * construction.
 */
#include "platform/web/PageCanvas.h"

#include "platform/web/PageCalls.h"

namespace quorby {

void PageCanvas::FillRect(const Rect& rc, Color color) {
    page::FillRect(m_id, rc, color);
}

void PageCanvas::FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                          const Rect& clip) {
    page::FillText(m_id, text, font, x, baseline, color, clip);
}

} // namespace quorby
