// The GDI pens, brushes and fonts of the view's screen surfaces, made once per request and kept: a
// handler's surfaces select the same few objects again and again, and making a font means a run of the
// font mapper each time. Pens and brushes live as long as the view's drawing objects do; the fonts are
// made again after every repaint, as the repaint makes its fonts again.
#pragma once

#include "platform/win32/Win32Api.h"

#include <cstring>
#include <map>
#include <utility>

namespace quorby {

class GdiObjectCache {
  public:
    GdiObjectCache() = default;
    ~GdiObjectCache();
    GdiObjectCache(const GdiObjectCache&) = delete;
    GdiObjectCache& operator=(const GdiObjectCache&) = delete;

    // Each is owned by the cache; nullptr when GDI refuses.
    HPEN Pen(int width, Color color);
    HBRUSH Brush(Color color);
    HFONT Font(const LOGFONTW& request);
    // The repaint's fonts are new ones: the next request of each makes it again.
    void ForgetFonts();

  private:
    struct LogFontLess {
        bool operator()(const LOGFONTW& a, const LOGFONTW& b) const {
            return std::memcmp(&a, &b, sizeof a) < 0;
        }
    };
    std::map<std::pair<int, Color>, HPEN> m_pens;
    std::map<Color, HBRUSH> m_brushes;
    std::map<LOGFONTW, HFONT, LogFontLess> m_fonts;
};

} // namespace quorby
