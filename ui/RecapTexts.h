// The texts of the recap screen: the table headers and the two prompts.
#pragma once

#include <string_view>

#include "core/GameConstants.h"

namespace quorby {

inline constexpr std::string_view HEAD_GAME = "GAME";
inline constexpr std::string_view HEAD_NUMBER = "NUMBER";
// 34 hyphens on each side.
inline constexpr std::string_view HEAD_SCORES =
    "<----------------------------------SCORES---------------------------------->";
static_assert(HEAD_SCORES.size() == 1 + 34 + 6 + 34 + 1);
inline constexpr std::string_view HEAD_THIS_GAME = "THIS GAME";
inline constexpr std::string_view HEAD_ALL_GAMES = "ALL GAMES";
inline constexpr std::string_view HEAD_AVERAGE = "AVERAGE";
inline constexpr std::string_view HEAD_PERCENT = "PERCENT";

inline constexpr std::string_view RECAP_PROMPT_MORE_GAMES =
    "To play again, press the space bar. To print your results, press the Ctrl and P keys. \n"
    "To exit, press the Alt and F4 keys.";
static_assert(RECAP_PROMPT_MORE_GAMES.size() == 122);
inline constexpr std::string_view RECAP_PROMPT_LAST_GAME =
    "To print your results, press the Ctrl and P keys. \nTo exit, press the Alt and F4 keys.";
static_assert(RECAP_PROMPT_LAST_GAME.size() == 86);

// The space bar is offered only while another game of the run may begin.
constexpr std::string_view RecapPromptFor(int gamesBegun) {
    return gamesBegun < MAX_GAMES ? RECAP_PROMPT_MORE_GAMES : RECAP_PROMPT_LAST_GAME;
}

} // namespace quorby
