// The score record's operations and the two derived figures of each results row.
#include <gtest/gtest.h>

#include <vector>

#include "core/ScoreRecord.h"

namespace quorby {
namespace {

struct Row {
    int game, score, total, average, percent;
    friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this operator through Row's namespace and prints rows with it when a comparison
// fails; otherwise it would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.game << "," << r.score << "," << r.total << "," << r.average << "," << r.percent;
}

// Plays the scores as a run would: each game recorded, the next one begun.
ScoreRecord RunOf(const std::vector<int>& scores) {
    ScoreRecord record;
    record.ResetScoreRecord();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // ResetScoreRecord already leaves one game open, so a new one is begun only from the
        // second score on. Beginning one for the first score too would shift each score down a
        // row.
        if (i > 0) {
            EXPECT_TRUE(record.BeginNextGame());
        }
        record.RecordGame(scores[i]);
    }
    return record;
}

// The reference can't be const, because the totals are rebuilt in the record itself before they
// are read. Stale totals that a test has planted are therefore gone afterwards.
std::vector<Row> RowsOf(ScoreRecord& record) {
    record.RefreshTotals();
    std::vector<Row> rows;
    for (int i = 0; i < record.m_nGames; ++i) {
        rows.push_back({i + 1, record.m_aGameScore[i], record.m_aTotalScore[i], record.AverageFor(i),
                        record.PercentFor(i)});
    }
    return rows;
}

TEST(ScoreRecord, FreshRunHasOneGameAndZeroEntries) {
    ScoreRecord record;
    // Junk goes into every field first, so the zeros and the single game below can only come from
    // the reset.
    record.m_aGameScore.fill(9);
    record.m_aTotalScore.fill(9);
    record.m_nGames = 5;
    record.ResetScoreRecord();
    EXPECT_EQ(record.m_nGames, 1);
    EXPECT_EQ(record.m_aGameScore, (std::array<int, MAX_GAMES>{}));
    EXPECT_EQ(record.m_aTotalScore, (std::array<int, MAX_GAMES>{}));
}

TEST(ScoreRecord, RowsOfWorkedRuns) {
    struct Case {
        std::vector<int> scores;
        std::vector<Row> rows;
    };
    // Both figures are rounded to the nearest whole number, halves upwards. After {7, 0} the
    // average is 7 / 2 = 3.5, shown as 4, and the percentage is 7 of 280 possible points, 2.5,
    // shown as 3. After {100, 0, 0} they are 33.3 and 23.8, shown as 33 and 24.
    const std::vector<Case> cases = {
        {{7, 0}, {{1, 7, 7, 7, 5}, {2, 0, 7, 4, 3}}},
        {{140}, {{1, 140, 140, 140, 100}}},
        {{100, 0, 0}, {{1, 100, 100, 100, 71}, {2, 0, 100, 50, 36}, {3, 0, 100, 33, 24}}},
        {{0}, {{1, 0, 0, 0, 0}}},
        {{1}, {{1, 1, 1, 1, 1}}},
        {{70}, {{1, 70, 70, 70, 50}}},
        {{139}, {{1, 139, 139, 139, 99}}},
        {{5, 0}, {{1, 5, 5, 5, 4}, {2, 0, 5, 3, 2}}},
    };
    for (const Case& c : cases) {
        ScoreRecord record = RunOf(c.scores);
        EXPECT_EQ(RowsOf(record), c.rows);
    }
}

TEST(ScoreRecord, FiguresOfLongRuns) {
    // Ten games one point short of perfect, and twenty perfect games.
    ScoreRecord ten = RunOf({140, 140, 140, 140, 140, 140, 140, 140, 140, 139});
    // 9 * 140 + 139 = 1399. The average of 139.9 and the percentage of 99.93 both round up, so a
    // run short of perfect still shows 140 and 100.
    EXPECT_EQ(ten.m_aTotalScore[9], 1399);
    EXPECT_EQ(ten.AverageFor(9), 140);
    EXPECT_EQ(ten.PercentFor(9), 100);

    // The parentheses matter: they ask for MAX_GAMES copies of 140, where braces would make a list
    // of two scores.
    ScoreRecord twenty = RunOf(std::vector<int>(MAX_GAMES, 140));
    EXPECT_EQ(twenty.m_aTotalScore[19], 2800);
    EXPECT_EQ(twenty.AverageFor(19), 140);
    EXPECT_EQ(twenty.PercentFor(19), 100);
}

TEST(ScoreRecord, RefusesTheTwentyFirstGameWithoutChange) {
    ScoreRecord record = RunOf(std::vector<int>(MAX_GAMES, 3));
    const ScoreRecord before = record;
    EXPECT_FALSE(record.BeginNextGame());
    EXPECT_EQ(record.m_nGames, MAX_GAMES);
    EXPECT_EQ(record.m_aGameScore, before.m_aGameScore);
    EXPECT_EQ(record.m_aTotalScore, before.m_aTotalScore);
    // This comes after the comparisons with the copy, because RowsOf rewrites the totals.
    EXPECT_EQ(RowsOf(record).size(), 20u);
}

TEST(ScoreRecord, BeginNextGameLeavesTheNewRowAtZero) {
    ScoreRecord record = RunOf({12});
    EXPECT_TRUE(record.BeginNextGame());
    EXPECT_EQ(record.m_nGames, 2);
    EXPECT_EQ(record.m_aGameScore[1], 0);
    EXPECT_EQ(record.m_aTotalScore[1], 0);
}

TEST(ScoreRecord, RefreshTotalsRebuildsShownRowsOnly) {
    ScoreRecord record = RunOf({10, 20, 30});
    // The wrong 99 must not leak into later rows: the sums start again from the scores, 10, 10 +
    // 20 = 30 and 30 + 30 = 60.
    record.m_aTotalScore[0] = 99;
    record.m_aTotalScore[2] = -4;
    record.m_aTotalScore[3] = 77; // beyond m_nGames: not touched
    record.RefreshTotals();
    EXPECT_EQ(record.m_aTotalScore[0], 10);
    EXPECT_EQ(record.m_aTotalScore[1], 30);
    EXPECT_EQ(record.m_aTotalScore[2], 60);
    EXPECT_EQ(record.m_aTotalScore[3], 77);

    // A second refresh of correct totals must change nothing.
    const ScoreRecord kept = record;
    record.RefreshTotals();
    EXPECT_EQ(record.m_aTotalScore, kept.m_aTotalScore);
}

TEST(ScoreRecord, RecordGameTotalsThisGameWithEarlierOnes) {
    ScoreRecord record = RunOf({40, 2});
    // Read straight from the record, without RowsOf, so the totals must have been written by
    // RecordGame and not by a refresh.
    EXPECT_EQ(record.m_aTotalScore[0], 40);
    EXPECT_EQ(record.m_aTotalScore[1], 42);
}

} // namespace
} // namespace quorby
