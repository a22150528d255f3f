// Process-wide drawing settings that Qt reads once, so they must be made before the application
// object is created.
#pragma once

namespace quorby {

// Text up to this many device pixels high is drawn from Qt's glyph cache; larger text is filled as
// outlines at every draw, which made the big numbers and the printed page's figures the slowest part
// of a repaint. Qt's own limit is 64.
constexpr int kMaxCachedGlyphPixels = 256;

// Raises Qt's cached glyph size to kMaxCachedGlyphPixels unless the user's environment already sets it.
// Call before the QGuiApplication or QApplication is created.
void PrepareQtDrawing();

} // namespace quorby
