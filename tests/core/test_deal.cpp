// The deal: the shuffle and permutation rules with scripted draws, and the properties of every deal over
// many seeds; the placement patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/Deal.h"
#include "core/NumberTable.h"
#include "tests/core/FlowFixture.h"

namespace quorby {
namespace {

// Returns the scripted values in order, then starts over.
class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(std::vector<int> values) : m_values(std::move(values)) {}
    // Ignored, so code under test that seeds partway through does not restart the script.
    void Srand(unsigned) override {}
    int Rand() override {
        ++m_draws;
        // The index keeps growing and is reduced modulo the script length, so the script must hold
        // at least one value.
        return m_values[m_next++ % m_values.size()];
    }
    // Counts the draws taken, wrapped ones included, so a test can tell a redraw from a value used
    // at once.
    int Draws() const { return m_draws; }

  private:
    std::vector<int> m_values;
    std::size_t m_next = 0;
    int m_draws = 0;
};

// Searches the table group by group and returns the first group that holds the text, or -1 if none
// does. Group 0 holds the primes.
int GroupOf(std::string_view text) {
    for (int g = 0; g < NUMBER_GROUPS; ++g) {
        if (std::find(NumberTable[g].begin(), NumberTable[g].end(), text) != NumberTable[g].end()) {
            return g;
        }
    }
    return -1;
}

// Sorts a copy and compares it with 0, 1, ..., n - 1. A duplicate or an out-of-range value shifts
// some entry off its index, so {0, 2, 2} fails at index 1.
bool IsPermutation(const int* values, int n) {
    std::vector<int> sorted(values, values + n);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) {
        if (sorted[i] != i) {
            return false;
        }
    }
    return true;
}

// Pins the generator to fixed values. Each deal is built from its draws, so a changed sequence
// would change the game that a given time produces.
TEST(LcgRandom, GivesTheStandardExampleSequence) {
    LcgRandom random;
    random.Srand(1);
    EXPECT_EQ(random.Rand(), 16838);
    EXPECT_EQ(random.Rand(), 5758);
    EXPECT_EQ(random.Rand(), 10113);
}

TEST(RandomPermutation, RedrawsTakenValuesAndDrawsModuloN) {
    // 2 -> take 2; 2 taken, 0 -> take 0; 5 % 3 = 2 taken, 1 -> take 1.
    ScriptedRandom random({2, 2, 0, 5, 1});
    std::array<int, 3> out{};
    RandomPermutation(random, 3, out.data());
    EXPECT_EQ(out, (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(random.Draws(), 5);
}

TEST(RandomPermutation, RefusesCountsBeyondItsScratchRow) {
    ScriptedRandom random({0});
    // One entry more than a full round order of 20. The array really has 21 entries and is filled
    // with -1, so a write that should not happen shows up in the check without running past the
    // end.
    std::array<int, 21> out{};
    out.fill(-1);
    RandomPermutation(random, 21, out.data());
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(out[0], -1);
}

TEST(ShuffleDeck, LaysSetsOutByGroupAndRedrawsMarkedEntries) {
    // Each group draws 19, 19 (taken, drawn again), 18, ..., 0: the group reversed, 21 draws a group.
    std::vector<int> script;
    for (int g = 0; g < NUMBER_GROUPS; ++g) {
        script.push_back(19);
        for (int k = 19; k >= 0; --k) {
            script.push_back(k);
        }
    }
    ScriptedRandom random(script);
    std::array<std::string_view, DECK_SIZE> deck{};
    ShuffleDeck(random, deck);
    // 21 draws for each of 7 groups make 147. The exact count shows that only the repeated 19
    // costs an extra draw in each group.
    EXPECT_EQ(random.Draws(), 21 * NUMBER_GROUPS);
    for (int set = 0; set < GROUP_SIZE; ++set) {
        for (int g = 0; g < NUMBER_GROUPS; ++g) {
            // A set is seven neighbouring deck entries, one from each group. Set 0 takes entry 19
            // of every group; set 19 takes entry 0, with group 6 at index 19 * 7 + 6 = 139, the
            // last of the deck.
            EXPECT_EQ(deck[set * 7 + g], NumberTable[g][19 - set]) << "set " << set << " group " << g;
        }
    }
}

TEST(PatternCells, EachPatternHasOneCellPerRowAndColumnAndNoneTouch) {
    std::set<int> all;
    for (int p = 0; p < GRID_SIZE; ++p) {
        std::set<int> rows, cols;
        for (int q = 0; q < GRID_SIZE; ++q) {
            const Cell a = PATTERN_CELLS[p][q];
            rows.insert(a.row);
            cols.insert(a.col);
            // Row * 7 + column gives each cell its own number from 0 to 48. Seven patterns of
            // seven cells can reach 49 different numbers only if no two patterns share a cell.
            all.insert(a.row * 7 + a.col);
            for (int o = q + 1; o < GRID_SIZE; ++o) {
                const Cell b = PATTERN_CELLS[p][o];
                // Diagonal neighbours count as touching: (2,3) and (3,4) fail, while (2,3) and
                // (3,5) pass because the columns are two apart.
                EXPECT_TRUE(std::abs(a.row - b.row) > 1 || std::abs(a.col - b.col) > 1)
                    << "pattern " << p << " slots " << q << " and " << o << " touch";
            }
        }
        EXPECT_EQ(rows.size(), 7u);
        EXPECT_EQ(cols.size(), 7u);
    }
    EXPECT_EQ(all.size(), 49u);
}

TEST(PatternCells, PatternKIsPatternZeroShiftedKColumns) {
    for (int k = 0; k < GRID_SIZE; ++k) {
        for (int q = 0; q < GRID_SIZE; ++q) {
            const Cell c = PATTERN_CELLS[k][q];
            // Matches the cells by row and not by slot, since the patterns may list their rows in
            // different orders. The dereference relies on pattern 0 having a cell in every row,
            // which the test above checks.
            const Cell base = *std::find_if(PATTERN_CELLS[0].begin(), PATTERN_CELLS[0].end(),
                                            [&](const Cell& b) { return b.row == c.row; });
            // The shift wraps at the right edge: column 5 shifted by 4 lands in column 2.
            EXPECT_EQ(c.col, (base.col + k) % 7) << "pattern " << k << " slot " << q;
        }
    }
}

TEST(PatternFor, UsesTheShiftEntryOfTheNextRound) {
    Deal deal;
    deal.m_aPatternShift = {3, 5, 0, 6, 1, 4, 2};
    EXPECT_EQ(PatternFor(deal, 0, 0), 5); // shift entry 1
    EXPECT_EQ(PatternFor(deal, 5, 0), 2); // entry 6
    EXPECT_EQ(PatternFor(deal, 6, 0), 3); // entry 0
    // Round 19 uses entry 20 % 7 = 6, which holds 2; showing 3 moves that on to pattern 5.
    EXPECT_EQ(PatternFor(deal, 19, 3), (2 + 3) % 7);
    EXPECT_EQ(PatternFor(deal, 0, 6), (5 + 6) % 7);
    // Seven shift entries serve twenty rounds, so the patterns repeat every seven rounds.
    EXPECT_EQ(PatternFor(deal, 7, 2), PatternFor(deal, 0, 2));
}

// Every deal of many seeds: the deck's layout, one prime per round, each text once per game, and the
// round's seven showings covering the grid.
TEST(DealProperties, HoldOverManySeeds) {
    for (std::int64_t seed = 0; seed < 300; seed += 7) {
        testing::HeadlessGame game(1700000000 + seed * 3331);
        const Deal& deal = game.flow.GetDeal();
        for (int i = 0; i < DECK_SIZE; ++i) {
            // Asserts instead of expecting, because the checks below rely on this layout.
            ASSERT_EQ(GroupOf(deal.m_aDeck[i]), i % 7) << "seed " << seed << " index " << i;
        }
        ASSERT_TRUE(IsPermutation(deal.m_aRoundOrder.data(), 20));
        ASSERT_TRUE(IsPermutation(deal.m_aSlotGroup.data(), 7));
        ASSERT_TRUE(IsPermutation(deal.m_aPatternShift.data(), 7));

        std::set<std::string_view> seen;
        for (int r = 0; r < ROUNDS_PER_GAME; ++r) {
            int primes = 0;
            std::set<int> covered;
            for (int g = 0; g < NUMBER_GROUPS; ++g) {
                seen.insert(NumberFor(deal, r, g));
                primes += GroupOf(NumberFor(deal, r, g)) == 0;
            }
            for (int s = 0; s < SHOWINGS_PER_ROUND; ++s) {
                // Full coverage in seven showings of seven cells means that no cell is used twice
                // within a round, so each showing has a different pattern.
                for (const Cell& c : PATTERN_CELLS[PatternFor(deal, r, s)]) {
                    covered.insert(c.row * 7 + c.col);
                }
            }
            EXPECT_EQ(primes, 1);
            EXPECT_EQ(covered.size(), 49u) << "seed " << seed << " round " << r;
        }
        // 20 rounds of 7 numbers are 140 lookups. The set compares the characters of the texts, so
        // it reaches 140 only if no text comes up twice.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(DECK_SIZE));
    }
}

// The clock is the only input that differs between these games, so equal times must give equal
// deals in all four arrays.
TEST(DealProperties, SameTimeGivesSameGameAndOtherTimesDiffer) {
    testing::HeadlessGame a(1234567), b(1234567), c(7654321);
    EXPECT_EQ(a.flow.GetDeal().m_aDeck, b.flow.GetDeal().m_aDeck);
    EXPECT_EQ(a.flow.GetDeal().m_aRoundOrder, b.flow.GetDeal().m_aRoundOrder);
    EXPECT_EQ(a.flow.GetDeal().m_aSlotGroup, b.flow.GetDeal().m_aSlotGroup);
    EXPECT_EQ(a.flow.GetDeal().m_aPatternShift, b.flow.GetDeal().m_aPatternShift);
    EXPECT_NE(a.flow.GetDeal().m_aDeck, c.flow.GetDeal().m_aDeck);
}

// The seeding points and the order of the draws: seed, shuffle, seed again, round order, slot groups,
// pattern shifts.
TEST(DealProperties, NewGameSeedsTwiceAndDrawsInTheStatedOrder) {
    testing::HeadlessGame game(424242);
    EXPECT_EQ(game.d.random.Seeds(), (std::vector<unsigned>{424242u, 424242u}));
    const std::vector<std::string> lines = game.d.log.Lines();
    // Compares the raw log, not Events(), which would drop the srand lines whose position matters
    // here.
    const std::vector<std::string> expected = {"srand 424242", "screen CreateDrawingObjects", "srand 424242",
                                               "screen BuildHelpText"};
    EXPECT_EQ(lines, expected);

    // Rebuilds the deal by hand on a second generator. The repeated seed restarts the sequence, so
    // the round order starts from the same draws as the shuffle. The three permutations then share
    // one stream, and swapping any two of them would change the result.
    LcgRandom random;
    Deal deal;
    random.Srand(424242);
    ShuffleDeck(random, deal.m_aDeck);
    random.Srand(424242);
    RandomPermutation(random, 20, deal.m_aRoundOrder.data());
    RandomPermutation(random, 7, deal.m_aSlotGroup.data());
    RandomPermutation(random, 7, deal.m_aPatternShift.data());
    EXPECT_EQ(game.flow.GetDeal().m_aDeck, deal.m_aDeck);
    EXPECT_EQ(game.flow.GetDeal().m_aRoundOrder, deal.m_aRoundOrder);
    EXPECT_EQ(game.flow.GetDeal().m_aSlotGroup, deal.m_aSlotGroup);
    EXPECT_EQ(game.flow.GetDeal().m_aPatternShift, deal.m_aPatternShift);
}

} // namespace
} // namespace quorby
