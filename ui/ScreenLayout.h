// Every rectangle and text unit of the screens, computed from the client size at each repaint.
#pragma once

#include <array>

#include "core/BoardGrid.h"
#include "core/GameConstants.h"
#include "platform/Geometry.h"

namespace quorby {

// Smaller client areas stop the program at the repaint.
constexpr int MIN_CLIENT_WIDTH = 780;
constexpr int MIN_CLIENT_HEIGHT = 540;

constexpr int RECAP_COLUMNS = 5;
constexpr int RECAP_ROWS = MAX_GAMES;

// Columns of the recap table, in their order across the screen.
enum RecapColumn : int {
    RECAP_GAME_NUMBER = 0,
    RECAP_THIS_GAME = 1,
    RECAP_ALL_GAMES = 2,
    RECAP_AVERAGE = 3,
    RECAP_PERCENT = 4,
};

using RecapCellRects = std::array<std::array<Rect, RECAP_ROWS>, RECAP_COLUMNS>;

// All zero until the first repaint computes it.
struct ScreenLayout {
    Rect m_rcClient;
    Rect m_rcHelpText;
    Rect m_rcPlayArea;
    Rect m_rcExitHint;
    CellRects m_rcCell{};     // [row][column], outer rectangles: clicks are tested against them
    CellRects m_rcCellText{}; // [row][column], where a number is drawn and erased
    Rect m_rcPromptBand;      // never drawn; the base of the prompt and of the recap row height
    Rect m_rcPrompt;
    Rect m_rcPointsValue;
    Rect m_rcPointsLabel;
    Rect m_rcScoreLabel;
    Rect m_rcScoreValue;
    Rect m_rcRoundValue;
    Rect m_rcRoundLabel;
    Rect m_rcHeadGame;
    Rect m_rcHeadNumber;
    Rect m_rcHeadScores;
    Rect m_rcHeadThisGame;
    Rect m_rcHeadAllGames;
    Rect m_rcHeadAverage;
    Rect m_rcHeadPercent;
    RecapCellRects m_rcRecapCell{}; // [column][row]
    int m_nUnitX = 0;
    int m_nUnitY = 0;
    int m_nRecapRowHeight = 0;
};

struct TextUnits {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const TextUnits&, const TextUnits&) = default;
};

// The horizontal and vertical text units for a client of W by H pixels.
TextUnits ChooseTextUnits(int W, int H);

constexpr bool IsClientTooSmall(int W, int H) {
    return W < MIN_CLIENT_WIDTH || H < MIN_CLIENT_HEIGHT;
}

// The whole layout for a client of W by H pixels (at least the minimum size). Pure integer arithmetic;
// every product is formed before its division.
ScreenLayout ComputeLayout(int W, int H);

} // namespace quorby
