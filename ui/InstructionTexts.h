// The texts of the instruction screen: the instruction text, its closing paragraphs and the prompt.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorby {

constexpr int HELP1_PIECE_COUNT = 22;

// Joined with nothing between them; each piece carries its own trailing space or line feeds.
extern const std::array<std::string_view, HELP1_PIECE_COUNT> HELP1_PIECES;
// Ends the instruction text after an empty line.
extern const std::string_view HELP1_CLOSING_NOTICE;
// The paragraph the printed instructions add after the instruction text.
extern const std::string_view HELP2_TEXT;

inline constexpr std::string_view INSTRUCTIONS_PROMPT =
    "To play, press the space bar. To print the instructions, press the Ctrl and P keys. \n"
    "To exit, press the Alt and F4 keys.";
static_assert(INSTRUCTIONS_PROMPT.size() == 120);

// The whole instruction text: the pieces, then the closing notice.
std::string BuildHelp1();
std::string BuildHelp2();

} // namespace quorby
