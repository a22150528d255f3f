/*
 * Computes the screens' geometry from the client width and height, with no state kept between
 * calls. The text units are chosen first, because the text areas, recap headers and recap columns
 * are multiples of them. The helpers then fill one shared layout in turn, and later ones read
 * rectangles left by earlier ones, so their order matters.
 */
#include "ui/ScreenLayout.h"

namespace quorby {

namespace {

constexpr Rect Inset(const Rect& rc, int dx, int dy) {
    return {rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy};
}

void LayoutTextAreas(ScreenLayout& L, int W, int H) {
    const int ux = L.m_nUnitX;
    const int uy = L.m_nUnitY;
    L.m_rcClient = {0, 0, W, H};
    L.m_rcHelpText = {2 * ux, 3 * uy, W - 2 * ux, H - 7 * uy};
    // Starts half a unit below the help text: with H = 600 and uy = 9 the text ends at 537 and the
    // band runs from 541 to 591.
    L.m_rcPromptBand = {2 * ux, H - 7 * uy + uy / 2, W - 2 * ux, H - uy};
    L.m_rcPrompt = Inset(L.m_rcPromptBand, 3, 2);
    const Rect& p = L.m_rcPrompt;
    L.m_rcExitHint = {p.left + 12 * ux, p.top + uy, p.right - 12 * ux, p.bottom};
}

// The cells tile the play area from its top-left corner; the remainders of the divisions by 7 are left
// over as a thin strip at the right and bottom that belongs to no cell.
void LayoutBoard(ScreenLayout& L, int W, int H) {
    // For W = 1000 and H = 700 the area is 100, 50, 954, 630, which gives cells of 122 by 82 and
    // leaves 6 pixels over at the bottom.
    const int PL = W / 10;
    const int PT = H / 14;
    const int PR = (21 * W) / 22;
    const int PB = (9 * H) / 10;
    L.m_rcPlayArea = {PL, PT, PR, PB};
    const int CW = (PR - PL) / GRID_SIZE;
    const int CH = (PB - PT) / GRID_SIZE;
    const int DX = CW / 10;
    const int DY = CH / 10;
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            const Rect cell{PL + j * CW, PT + i * CH, PL + j * CW + CW, PT + i * CH + CH};
            L.m_rcCell[i][j] = cell;
            L.m_rcCellText[i][j] = Inset(cell, DX, DY);
        }
    }
}

// The six boxes stack down the column left of the play area: label, gap, value, then a value's height
// of space before the next label.
void LayoutScoreboard(ScreenLayout& L, int H) {
    // Needs the play area from LayoutBoard; the boxes stop two pixels short of it.
    const int SR = L.m_rcPlayArea.left - 2;
    const int HL = H / 35;
    const int HV = H / 14;
    const int G = H / 100;
    auto box = [SR](int top, int height) { return Rect{0, top, SR, top + height}; };
    L.m_rcRoundLabel = box(L.m_rcPlayArea.top, HL);
    L.m_rcRoundValue = box(L.m_rcRoundLabel.bottom + G, HV);
    L.m_rcPointsLabel = box(L.m_rcRoundValue.bottom + HV, HL);
    L.m_rcPointsValue = box(L.m_rcPointsLabel.bottom + G, HV);
    L.m_rcScoreLabel = box(L.m_rcPointsValue.bottom + HV, HL);
    L.m_rcScoreValue = box(L.m_rcScoreLabel.bottom + G, HV);
}

void LayoutRecapHeaders(ScreenLayout& L) {
    const int ux = L.m_nUnitX;
    const int uy = L.m_nUnitY;
    const int T = 3 * uy - 4;
    const int B = T + (3 * uy) / 2;
    // One pixel separates the two header rows: uy = 9 gives 23 to 36 and 37 to 55.
    const int T2 = B + 1;
    const int B2 = B + 1 + 2 * uy;
    const int GL = 6 * ux;
    const int GR = 14 * ux;
    L.m_rcHeadGame = {GL, T, GR, B};
    L.m_rcHeadNumber = {GL, T2, GR, B2};
    L.m_rcHeadScores = {GR, T, GR + 40 * ux, B};
    L.m_rcHeadThisGame = {GR, T2, GR + 10 * ux, B2};
    L.m_rcHeadAllGames = {GR + 10 * ux, T2, GR + 20 * ux, B2};
    L.m_rcHeadAverage = {GR + 20 * ux, T2, GR + 30 * ux, B2};
    L.m_rcHeadPercent = {GR + 30 * ux, T2, GR + 40 * ux, B2};
}

// The columns are narrower than their headers and sit inside them.
void LayoutRecapTable(ScreenLayout& L) {
    const int ux = L.m_nUnitX;
    struct Column {
        int left;
        int width;
    };
    // The order must match RecapColumn, since the position here becomes the first index of the
    // recap cells. Under the four score headers the offsets centre the column: 3 + 4 + 3 units
    // fill a header 10 wide.
    const std::array<Column, RECAP_COLUMNS> columns{{
        {L.m_rcHeadGame.left + (3 * ux) / 2, 3 * ux},
        {L.m_rcHeadThisGame.left + 3 * ux, 4 * ux},
        {L.m_rcHeadAllGames.left + (5 * ux) / 2, 5 * ux},
        {L.m_rcHeadAverage.left + 3 * ux, 4 * ux},
        {L.m_rcHeadPercent.left + 3 * ux, 4 * ux},
    }};
    const int top0 = L.m_rcHeadNumber.bottom;
    // Rows share the space between headers and prompt band; the division's remainder stays empty
    // below the last row.
    const int RH = (L.m_rcPromptBand.top - top0) / RECAP_ROWS;
    L.m_nRecapRowHeight = RH;
    for (int c = 0; c < RECAP_COLUMNS; ++c) {
        for (int i = 0; i < RECAP_ROWS; ++i) {
            const int top = top0 + i * RH;
            L.m_rcRecapCell[c][i] = {columns[c].left, top, columns[c].left + columns[c].width, top + RH};
        }
    }
}

} // namespace

// The tests run from narrow to wide, so each one relies on the earlier ones having failed. The
// fourth therefore sees only widths 1596 to 1600, and height matters only from 1276 to 1600.
TextUnits ChooseTextUnits(int W, int H) {
    if (W < 1020) {
        return {9, 9};
    }
    if (W <= 1275) {
        return {12, 12};
    }
    if (W <= 1595) {
        return {14, H > 960 ? 14 : 13};
    }
    if (W <= 1600) {
        return {16, H > 900 ? 14 : 12};
    }
    return {16, 14};
}

ScreenLayout ComputeLayout(int W, int H) {
    ScreenLayout L;
    const TextUnits units = ChooseTextUnits(W, H);
    L.m_nUnitX = units.x;
    L.m_nUnitY = units.y;
    LayoutTextAreas(L, W, H);
    LayoutBoard(L, W, H);
    LayoutScoreboard(L, H);
    LayoutRecapHeaders(L);
    LayoutRecapTable(L);
    return L;
}

} // namespace quorby
