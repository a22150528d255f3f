// The texts and fixed values of the printed page.
#pragma once

#include <array>
#include <string_view>

namespace quorby {

inline constexpr std::string_view PRINT_FONT_FACE = "Arial";

// The header line: prefix, version, date separator, date, and on the results page the results phrase.
inline constexpr std::string_view PRINT_HEADER_PREFIX = "Quorby Version ";
inline constexpr std::string_view PRINT_HEADER_DATE = " - Run on: ";
inline constexpr std::string_view PRINT_HEADER_RESULTS = " - Below are your results: ";

// The results table's headings: the first row's two cells, then the five column headings.
inline constexpr std::string_view PRINT_HEADING_GAME = "Game";
inline constexpr std::string_view PRINT_HEADING_SCORES = "Scores";
inline constexpr std::array<std::string_view, 5> PRINT_COLUMN_HEADINGS = {"Number", "This Game", "All Games",
                                                                          "Average", "Percent"};

constexpr int PRINT_COLUMNS = 5;

// A recorded client width of this or less means no repaint has laid the screen out yet: no printing.
constexpr int MIN_PRINT_CLIENT_WIDTH = 640;

} // namespace quorby
