// A whole run without a window: twenty games of twenty rounds, played by plan through the headless
// driver, with the cues counted and every figure of the score record checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/NumberTable.h"
#include "tests/core/FlowFixture.h"

namespace quorby {
namespace {

using testing::HeadlessGame;
using testing::RoundPlay;

// Game g's round r: the prime at a showing that walks through 0..6, a wrong click or an expiry now and
// then, so that scores differ from game to game.
RoundPlay PlanFor(int g, int r) {
    const int k = (g * 3 + r * 5) % 9;
    if (k == 7) {
        return {RoundPlay::NonPrime, (g + r) % 7};
    }
    if (k == 8) {
        return {RoundPlay::Expire, 0};
    }
    return {RoundPlay::Prime, k};
}

int PointsOf(const RoundPlay& p) {
    return p.kind == RoundPlay::Prime ? 7 - p.atShowing : 0;
}

TEST(FullRun, TwentyGamesGiveTheExactRecord) {
    HeadlessGame run(1600000000);
    std::vector<int> expected;
    int roundCues = 0, rightCues = 0, wrongCues = 0;
    for (int g = 0; g < MAX_GAMES; ++g) {
        if (g > 0) {
            run.d.clock.SetTime(1600000000 + g * 61);
            run.Space();
            ASSERT_EQ(run.flow.GetState(), STATE_INSTRUCTIONS);
        }
        std::vector<RoundPlay> plan;
        int score = 0;
        for (int r = 0; r < ROUNDS_PER_GAME; ++r) {
            plan.push_back(PlanFor(g, r));
            score += PointsOf(plan.back());
            rightCues += plan.back().kind == RoundPlay::Prime;
            wrongCues += plan.back().kind == RoundPlay::NonPrime;
        }
        roundCues += ROUNDS_PER_GAME;
        run.PlayGame(plan);
        ASSERT_EQ(run.flow.GetState(), STATE_RECAP) << "game " << g + 1;
        EXPECT_EQ(run.flow.GetRound(), 20);
        EXPECT_EQ(run.flow.GetScore(), score);
        EXPECT_FALSE(run.d.timer.IsRunning());
        expected.push_back(score);
    }

    const std::vector<int>& played = run.d.sound.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), IDR_SOUND_ROUND), roundCues);
    EXPECT_EQ(std::count(played.begin(), played.end(), IDR_SOUND_RIGHT), rightCues);
    EXPECT_EQ(std::count(played.begin(), played.end(), IDR_SOUND_WRONG), wrongCues);

    run.record.RefreshTotals();
    ASSERT_EQ(run.record.m_nGames, MAX_GAMES);
    int total = 0;
    for (int i = 0; i < MAX_GAMES; ++i) {
        total += expected[i];
        const int n = i + 1;
        EXPECT_EQ(run.record.m_aGameScore[i], expected[i]) << "game " << n;
        EXPECT_EQ(run.record.m_aTotalScore[i], total) << "game " << n;
        // Rounded to nearest, halves up: floor(x + 1/2) in exact integer form.
        EXPECT_EQ(run.record.AverageFor(i), (2 * total + n) / (2 * n)) << "game " << n;
        EXPECT_EQ(run.record.PercentFor(i), (200 * total + 140 * n) / (280 * n)) << "game " << n;
    }
    // The figures of this fixed plan, so that a change of the rules shows here.
    EXPECT_EQ(total, 1247);
    EXPECT_EQ(run.record.AverageFor(19), 62);
    EXPECT_EQ(run.record.PercentFor(19), 45);
}

TEST(FullRun, EveryNumberOfAGameIsShownAndEachRoundHasOnePrimeTarget) {
    HeadlessGame run(1600000000);
    run.Space();
    std::vector<std::string_view> targets;
    for (int r = 0; r < ROUNDS_PER_GAME; ++r) {
        const Showing& shown = run.screens.Showings().back();
        for (const ShownNumber& n : shown) {
            if (n.cell == run.Target()) {
                targets.push_back(n.text);
            }
        }
        run.ClickPrime();
    }
    std::vector<std::string_view> primes(NumberTable[0].begin(), NumberTable[0].end());
    std::sort(targets.begin(), targets.end());
    std::sort(primes.begin(), primes.end());
    EXPECT_EQ(targets, primes);
    EXPECT_EQ(run.flow.GetScore(), PERFECT_GAME_SCORE);
}

} // namespace
} // namespace quorby
