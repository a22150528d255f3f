// The game's states, a type of their own so that no count or id passes for one, and how a
// transition names the states it starts from.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string_view>

namespace quorby {

// The values of m_nState; no other values occur. The enumerators stand in the game's namespace under
// the names the game's design gives them.
enum class GameState : int {
    STATE_INSTRUCTIONS = 0,
    STATE_ROUND_SHOWN = 1,
    STATE_ROUND_RESHOWN = 2,
    STATE_RECAP = 8,
};
using enum GameState;

// True when the state is one of those listed: how a transition names the states it starts from.
constexpr bool IsOneOf(GameState state, std::initializer_list<GameState> accepted) {
    for (const GameState s : accepted) {
        if (s == state) {
            return true;
        }
    }
    return false;
}

// The states in which a round is on the board: ticks and clicks act only in these.
constexpr bool IsRoundState(GameState state) {
    return IsOneOf(state, {STATE_ROUND_SHOWN, STATE_ROUND_RESHOWN});
}

// The enumerator's name, for logs and test messages.
std::string_view StateName(GameState state);
std::ostream& operator<<(std::ostream& out, GameState state);

} // namespace quorby
