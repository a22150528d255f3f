// The texts of the board during a round: the scoreboard labels and the exit hint.
#pragma once

#include <string_view>

namespace quorby {

inline constexpr std::string_view POINTS_LABEL = "POINTS";
inline constexpr std::string_view SCORE_LABEL = "SCORE";
inline constexpr std::string_view ROUND_LABEL = "ROUND";
inline constexpr std::string_view EXIT_HINT = "To exit, press the Alt and F4 keys.";

} // namespace quorby
