// The printed page as an SVG document at printer resolution: the same drawing calls as the game canvas,
// written as rectangles and text that the browser's print keeps as text (a canvas bitmap would give
// none). Text is measured in the same face as on the canvases, so the layout matches the preview.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/web/Canvas.h"

namespace quorby {

class SvgCanvas final : public Canvas {
  public:
    // Starts an empty page of width x height pixels.
    void Begin(int width, int height);
    // The whole document, Latin-1 like every text of the game.
    std::string Finish() const;

    void FillRect(const Rect& rc, Color color) override;
    void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                  const Rect& clip) override;

  private:
    // The id of the clip path of the rectangle, made once per page.
    std::string ClipId(const Rect& clip);

    int m_width = 0;
    int m_height = 0;
    std::string m_clips;
    std::string m_body;
    std::map<std::tuple<int, int, int, int>, std::string> m_clipIds;
};

// Text for an SVG document: the markup characters escaped, every other byte as it is.
std::string EscapeSvgText(std::string_view text);

} // namespace quorby
