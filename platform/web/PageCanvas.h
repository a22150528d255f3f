// The page's game canvas as the surfaces draw on it.
#pragma once

#include "platform/web/Canvas.h"

namespace quorby {

class PageCanvas final : public Canvas {
  public:
    void FillRect(const Rect& rc, Color color) override;
    void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                  const Rect& clip) override;
    double MeasureText(std::string_view text, std::string_view font) override;
};

} // namespace quorby
