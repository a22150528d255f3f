/*
 * Produces the random content of a game and answers what a given round shows. ShuffleDeck and
 * RandomPermutation fill the parts of a Deal by drawing and rejecting what is already taken;
 * NumberFor and PatternFor then only look up, so a round can be redrawn without using up random
 * numbers. The order of the draws decides the result for a given seed.
 */
#include "core/Deal.h"

#include "core/NumberTable.h"

namespace quorby {

// Pattern k is pattern 0 moved k columns to the right, wrapping; no two cells of a pattern touch.
const std::array<std::array<Cell, GRID_SIZE>, GRID_SIZE> PATTERN_CELLS = {{
    {{{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 6}, {5, 3}, {6, 5}}},
    {{{2, 5}, {3, 2}, {4, 0}, {5, 4}, {6, 6}, {0, 1}, {1, 3}}},
    {{{4, 1}, {5, 5}, {6, 0}, {0, 2}, {1, 4}, {2, 6}, {3, 3}}},
    {{{1, 5}, {2, 0}, {3, 4}, {4, 2}, {5, 6}, {6, 1}, {0, 3}}},
    {{{6, 2}, {0, 4}, {1, 6}, {2, 1}, {3, 5}, {4, 3}, {5, 0}}},
    {{{3, 6}, {4, 4}, {5, 1}, {6, 3}, {0, 5}, {1, 0}, {2, 2}}},
    {{{5, 2}, {6, 4}, {0, 6}, {1, 1}, {2, 3}, {3, 0}, {4, 5}}},
}};

// Each row holds all seven patterns once, so the seven showings of a round never repeat a pattern.
const std::array<std::array<int, GRID_SIZE>, GRID_SIZE> PATTERN_SQUARE = [] {
    std::array<std::array<int, GRID_SIZE>, GRID_SIZE> square{};
    for (int a = 0; a < GRID_SIZE; ++a) {
        for (int b = 0; b < GRID_SIZE; ++b) {
            square[a][b] = (a + b) % GRID_SIZE;
        }
    }
    return square;
}();

namespace {

constexpr int MAX_PERMUTATION = 20;

int Draw(Random& random, int n) {
    return random.Rand() % n;
}

// Draws the group's texts in random order, rejecting positions already taken.
NumberGroup ShuffleGroup(Random& random, const NumberGroup& group) {
    NumberGroup work = group;
    NumberGroup shuffled{};
    int j = 0;
    // Only successful draws advance j, so the loop ends when all 20 texts are marked; the last one
    // takes 20 draws on average.
    while (j < GROUP_SIZE) {
        const int k = Draw(random, GROUP_SIZE);
        if (work[k] == DECK_TAKEN_MARKER) {
            continue;
        }
        shuffled[j] = work[k];
        work[k] = DECK_TAKEN_MARKER;
        ++j;
    }
    return shuffled;
}

} // namespace

void ShuffleDeck(Random& random, std::array<std::string_view, DECK_SIZE>& deck) {
    std::array<NumberGroup, NUMBER_GROUPS> shuffled{};
    for (int g = 0; g < NUMBER_GROUPS; ++g) {
        shuffled[g] = ShuffleGroup(random, NumberTable[g]);
    }
    // Turns groups into sets: each set takes one text from every group. Group 2's text for set 3
    // lands at index 3 * 7 + 2 = 23.
    for (int set = 0; set < GROUP_SIZE; ++set) {
        for (int g = 0; g < NUMBER_GROUPS; ++g) {
            deck[set * NUMBER_GROUPS + g] = shuffled[g][set];
        }
    }
}

// The caller provides room for n entries; with a count out of range, out is left untouched.
void RandomPermutation(Random& random, int n, int* out) {
    // The scratch row holds 20 entries; a larger count would run past it.
    if (n <= 0 || n > MAX_PERMUTATION) {
        return;
    }
    std::array<int, MAX_PERMUTATION> scratch{};
    for (int i = 0; i < n; ++i) {
        scratch[i] = i;
    }
    for (int k = 0; k < n; ++k) {
        int x = Draw(random, n);
        while (scratch[x] >= PERMUTATION_TAKEN_MARKER) {
            x = Draw(random, n);
        }
        out[k] = scratch[x];
        scratch[x] = PERMUTATION_TAKEN_MARKER;
    }
}

// Neither index is checked: r must be 0 to 19 and g 0 to 6. If round r uses set 5, group 0 is read
// from index 35.
std::string_view NumberFor(const Deal& deal, int r, int g) {
    return deal.m_aDeck[deal.m_aRoundOrder[r] * NUMBER_GROUPS + g];
}

// With a shift of 5, showing 4 uses pattern (5 + 4) % 7 = 2. Rounds seven apart share a shift and
// so the same sequence of patterns.
int PatternFor(const Deal& deal, int r, int s) {
    return PATTERN_SQUARE[deal.m_aPatternShift[(r + 1) % GRID_SIZE]][s];
}

} // namespace quorby
