/*
 * Keeps the scores of a run in arrays where game n sits at index n - 1. RecordGame writes the
 * current game's slot, BeginNextGame moves on to the next, and the two rounding queries divide the
 * totals, so a game's figures count only once it is recorded.
 */
#include "core/ScoreRecord.h"

namespace quorby {

void ScoreRecord::ResetScoreRecord() {
    m_nGames = 1;
    m_aTotalScore.fill(0);
    m_aGameScore.fill(0);
}

bool ScoreRecord::BeginNextGame() {
    if (m_nGames >= MAX_GAMES) {
        return false;
    }
    ++m_nGames;
    return true;
}

void ScoreRecord::RecordGame(int score) {
    const int g = m_nGames;
    m_aGameScore[g - 1] = score;
    int total = 0;
    for (int i = 0; i < g; ++i) {
        total += m_aGameScore[i];
    }
    m_aTotalScore[g - 1] = total;
}

void ScoreRecord::RefreshTotals() {
    for (int i = 0; i < m_nGames; ++i) {
        m_aTotalScore[i] = m_aGameScore[i];
    }
    for (int i = 1; i < m_nGames; ++i) {
        m_aTotalScore[i] = m_aGameScore[i] + m_aTotalScore[i - 1];
    }
}

// Both figures round to nearest, halves up, by adding half the divisor before dividing.
int ScoreRecord::AverageFor(int i) const {
    if (i < 0 || i >= MAX_GAMES) {
        return 0;
    }
    const int n = i + 1;
    // A total of 301 after two games gives (301 + 1) / 2 = 151.
    return (m_aTotalScore[i] + n / 2) / n;
}

int ScoreRecord::PercentFor(int i) const {
    if (i < 0 || i >= MAX_GAMES) {
        return 0;
    }
    const int n = i + 1;
    const int perfect = PERFECT_GAME_SCORE * n;
    return (100 * m_aTotalScore[i] + perfect / 2) / perfect;
}

} // namespace quorby
