// The text a device keeps between drawings: resolved fonts, shaped lines and the pixels of lines drawn
// again. The view owns one for the screen, whose ticks and repaints draw the same strings again and
// again; a surface given none keeps its fonts and shapes for its own life only and keeps no pixels.
#pragma once

#include "platform/qt/draw/FontMapper.h"
#include "platform/qt/draw/LineImageCache.h"
#include "platform/qt/draw/ShapedTextCache.h"

namespace quorby {

struct TextCaches {
    FontMapper fonts;
    ShapedTextCache shaped;
    LineImageCache lines;

    // What depends on the device's resolution; fonts do not.
    void Clear() {
        shaped.Clear();
        lines.Clear();
    }
};

} // namespace quorby
