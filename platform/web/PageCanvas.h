// One of the page's canvases as the surfaces draw on it.
#pragma once

#include "platform/web/Canvas.h"
#include "platform/web/PageCalls.h"

namespace quorby {

class PageCanvas final : public Canvas {
  public:
    explicit PageCanvas(page::CanvasId id) : m_id(id) {}

    void FillRect(const Rect& rc, Color color) override;
    void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                  const Rect& clip) override;

  private:
    page::CanvasId m_id;
};

} // namespace quorby
