// What a run remembers across games: games begun, each game's score and the running totals.
#pragma once

#include <array>

#include "core/GameConstants.h"

namespace quorby {

struct ScoreRecord {
    int m_nGames = 1;
    std::array<int, MAX_GAMES> m_aTotalScore{};
    std::array<int, MAX_GAMES> m_aGameScore{};

    void ResetScoreRecord();
    // Counts one more game begun while fewer than MAX_GAMES were; false (and no change) otherwise.
    bool BeginNextGame();
    void RecordGame(int score);
    void RefreshTotals();
    // Average score per game over games 1 to i + 1, rounded to nearest, halves up.
    int AverageFor(int i) const;
    // Percentage of i + 1 perfect games, rounded to nearest, halves up.
    int PercentFor(int i) const;
};

} // namespace quorby
