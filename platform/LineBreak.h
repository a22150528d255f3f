// Breaking a text into lines for drawing in a rectangle: at word boundaries and at line feeds.
// Pure layout: the caller says how wide a run of characters is, so any surface can use it.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quorby {

// One line: the characters [start, start + length) of the text are drawn. Characters between the end
// of one line and the start of the next are the dropped separators: the spaces at a break and the
// line feed itself.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// The width in pixels of a run of characters drawn as one piece; a run never narrows as words are added.
using RunWidth = std::function<int(std::string_view)>;

// Splits the text at every line feed; within each piece a line breaks at the last space before the
// word that would cross `width`. Spaces right after a line feed belong to the next line (an indent);
// spaces at a break and at the end of a line are dropped. A word wider than `width` gets a line of its
// own. Every piece, even an empty one, gives at least one line.
std::vector<TextLine> BreakLines(std::string_view text, int width, const RunWidth& measure);

} // namespace quorby
