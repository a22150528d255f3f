// The game's states, ids and counts.
#pragma once

#include "core/GameState.h"
#include "platform/VirtualKeys.h"

namespace quorby {

constexpr int ID_TIMER_RESHOW = 1;
constexpr int RESHOW_INTERVAL_MS = 4000;

// Sound cue resource ids.
constexpr int IDR_SOUND_WRONG = 101;
constexpr int IDR_SOUND_ROUND = 102;
constexpr int IDR_SOUND_RIGHT = 104;

constexpr int GRID_SIZE = 7;
// Also the number of slots in a showing, used to index the pattern tables, so it has to match
// GRID_SIZE.
constexpr int SHOWINGS_PER_ROUND = 7;
constexpr int ROUNDS_PER_GAME = 20;
constexpr int NUMBER_GROUPS = 7;
constexpr int GROUP_SIZE = 20;
constexpr int DECK_SIZE = NUMBER_GROUPS * GROUP_SIZE;
constexpr int MAX_POINTS = 7;

constexpr int MAX_GAMES = 20;
// ROUNDS_PER_GAME * MAX_POINTS, 20 * 7; it does not follow by itself when either changes.
constexpr int PERFECT_GAME_SCORE = 140;

} // namespace quorby
