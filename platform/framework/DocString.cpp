/*
 * Cuts parts out of a newline-separated document string and builds the frame title and message
 * texts from such pieces.
 */
#include "platform/framework/DocString.h"

#include "platform/framework/Application.h"

namespace quorby {

// Part 1 of "A\nB\nC": the loop drops "A\n", then the cut at the next newline leaves "B". The
// result is a view into the caller's string.
std::string_view DocStringPart(std::string_view docString, int index) {
    for (int i = 0; i < index; ++i) {
        const std::size_t cut = docString.find('\n');
        if (cut == std::string_view::npos) {
            return {};
        }
        docString.remove_prefix(cut + 1);
    }
    return docString.substr(0, docString.find('\n'));
}

// For "Game" and "Town", both style bits give "Town - Game", and the add bit alone gives "Game -
// Town".
std::string FrameTitleText(std::uint32_t frameStyle, std::string_view appTitle, std::string_view docName) {
    if ((frameStyle & FWS_ADDTOTITLE) == 0) {
        return std::string(appTitle);
    }
    if ((frameStyle & FWS_PREFIXTITLE) != 0) {
        return std::string(docName) + " - " + std::string(appTitle);
    }
    return std::string(appTitle) + " - " + std::string(docName);
}

// One pass, so that an argument that itself holds "%2" stays as it is.
std::string FormatText(std::string_view text, std::string_view arg1, std::string_view arg2) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' at the end or before another character is copied unchanged.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace quorby
