/*
 * Writes a computed layout to a stream, one named value or rectangle per line, and changes
 * nothing. PrintLayout walks the fields in a fixed order and leaves the line format to PrintRect
 * and the array names to Indexed. The grid and recap sizes are constants, so dumps for two client
 * sizes have the same names on the same lines and can be compared line by line.
 */
#include "tools/render/LayoutDump.h"

#include <string>

namespace quorby {

namespace {

void PrintRect(std::ostream& out, const std::string& name, const Rect& rc) {
    out << name << ' ' << rc.left << ' ' << rc.top << ' ' << rc.right << ' ' << rc.bottom << '\n';
}

// Builds names such as "m_rcCell[0][2]", with the indices in the order in which the array itself
// takes them.
std::string Indexed(const char* name, int first, int second) {
    return std::string(name) + '[' + std::to_string(first) + "][" + std::to_string(second) + ']';
}

} // namespace

void PrintLayout(const ScreenLayout& l, std::ostream& out) {
    PrintRect(out, "m_rcClient", l.m_rcClient);
    PrintRect(out, "m_rcHelpText", l.m_rcHelpText);
    PrintRect(out, "m_rcPlayArea", l.m_rcPlayArea);
    PrintRect(out, "m_rcExitHint", l.m_rcExitHint);
    for (int r = 0; r < GRID_SIZE; ++r) {
        for (int c = 0; c < GRID_SIZE; ++c) {
            PrintRect(out, Indexed("m_rcCell", r, c), l.m_rcCell[r][c]);
        }
    }
    // The text rectangles get a pass of their own, so they follow the whole block of cells instead
    // of alternating with them.
    for (int r = 0; r < GRID_SIZE; ++r) {
        for (int c = 0; c < GRID_SIZE; ++c) {
            PrintRect(out, Indexed("m_rcCellText", r, c), l.m_rcCellText[r][c]);
        }
    }
    PrintRect(out, "m_rcPromptBand", l.m_rcPromptBand);
    PrintRect(out, "m_rcPrompt", l.m_rcPrompt);
    PrintRect(out, "m_rcPointsValue", l.m_rcPointsValue);
    PrintRect(out, "m_rcPointsLabel", l.m_rcPointsLabel);
    PrintRect(out, "m_rcScoreLabel", l.m_rcScoreLabel);
    PrintRect(out, "m_rcScoreValue", l.m_rcScoreValue);
    PrintRect(out, "m_rcRoundValue", l.m_rcRoundValue);
    PrintRect(out, "m_rcRoundLabel", l.m_rcRoundLabel);
    PrintRect(out, "m_rcHeadGame", l.m_rcHeadGame);
    PrintRect(out, "m_rcHeadNumber", l.m_rcHeadNumber);
    PrintRect(out, "m_rcHeadScores", l.m_rcHeadScores);
    PrintRect(out, "m_rcHeadThisGame", l.m_rcHeadThisGame);
    PrintRect(out, "m_rcHeadAllGames", l.m_rcHeadAllGames);
    PrintRect(out, "m_rcHeadAverage", l.m_rcHeadAverage);
    PrintRect(out, "m_rcHeadPercent", l.m_rcHeadPercent);
    // Here the column is the first index, unlike in the grid arrays above, so the lines run down
    // one column before the next begins.
    for (int c = 0; c < RECAP_COLUMNS; ++c) {
        for (int r = 0; r < RECAP_ROWS; ++r) {
            PrintRect(out, Indexed("m_rcRecapCell", c, r), l.m_rcRecapCell[c][r]);
        }
    }
    // These lines carry a single number after the name, not four.
    out << "m_nUnitX " << l.m_nUnitX << '\n';
    out << "m_nUnitY " << l.m_nUnitY << '\n';
    out << "m_nRecapRowHeight " << l.m_nRecapRowHeight << '\n';
}

} // namespace quorby
