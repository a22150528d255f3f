// The random deal of a game: the deck of 20 sets of seven numbers, the round order, which group stands in
// which slot of a pattern, and the pattern shift of each round; with the placement patterns.
#pragma once

#include <array>
#include <string_view>

#include "core/BoardGrid.h"
#include "core/GameConstants.h"
#include "platform/Services.h"

namespace quorby {

// PATTERN_CELLS[p][q]: the cell of slot q in placement pattern p.
extern const std::array<std::array<Cell, GRID_SIZE>, GRID_SIZE> PATTERN_CELLS;
// PATTERN_SQUARE[a][b] = (a + b) mod 7.
extern const std::array<std::array<int, GRID_SIZE>, GRID_SIZE> PATTERN_SQUARE;

// The marker that ShuffleDeck writes over a picked text; it is no table entry.
inline constexpr std::string_view DECK_TAKEN_MARKER = "999";
// The marker that RandomPermutation writes over a taken value; larger than any value drawn.
constexpr int PERMUTATION_TAKEN_MARKER = 99;

struct Deal {
    // Index set * 7 + group holds the number of that group in that set.
    std::array<std::string_view, DECK_SIZE> m_aDeck{};
    // Entry r is the deck set shown in round r.
    std::array<int, ROUNDS_PER_GAME> m_aRoundOrder{};
    // Entry q is the number group shown in slot q.
    std::array<int, NUMBER_GROUPS> m_aSlotGroup{};
    // Entry (r + 1) mod 7 is the pattern of round r's first showing.
    std::array<int, GRID_SIZE> m_aPatternShift{};
};

// Rebuilds the deck from NumberTable, group 0's draws first.
void ShuffleDeck(Random& random, std::array<std::string_view, DECK_SIZE>& deck);
// Fills out[0..n-1] with a random permutation of 0..n-1 (n at most 20).
void RandomPermutation(Random& random, int n, int* out);
// The text of group g in the set shown in round r.
std::string_view NumberFor(const Deal& deal, int r, int g);
// The placement pattern of showing s in round r.
int PatternFor(const Deal& deal, int r, int s);

} // namespace quorby
