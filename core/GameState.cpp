/*
 * Turns a game state into its enumerator's name, which the stream operator prints.
 */
#include "core/GameState.h"

#include <ostream>

namespace quorby {

std::string_view StateName(GameState state) {
    switch (state) {
    case STATE_INSTRUCTIONS:
        return "STATE_INSTRUCTIONS";
    case STATE_ROUND_SHOWN:
        return "STATE_ROUND_SHOWN";
    case STATE_ROUND_RESHOWN:
        return "STATE_ROUND_RESHOWN";
    case STATE_RECAP:
        return "STATE_RECAP";
    }
    // Reached only by a value that is no enumerator, such as one made by a cast.
    return "unknown state";
}

std::ostream& operator<<(std::ostream& out, GameState state) {
    return out << StateName(state);
}

} // namespace quorby
