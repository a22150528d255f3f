// Face names with style words: "Arial Bold" names the family "Arial" in bold. Font mappers match family
// names, so the style words are split off and become the weight and slant of the request.
#pragma once

#include <string>
#include <string_view>

namespace quorby {

struct FaceStyle {
    std::string family;
    bool bold = false;
    bool italic = false;
};

// Splits trailing "Bold", "Italic", "Oblique" and "Regular" words (any case) off the name; at least one
// word stays, so that a face called "Bold" keeps its name.
FaceStyle SplitFaceStyle(std::string_view face);

} // namespace quorby
