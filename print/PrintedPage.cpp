/*
 * Lays a page out from the drawing rectangle and draws it top to bottom. Margins and font height
 * come first, then the font is selected and its line height measured, and the rows below the
 * header are placed in multiples of that height. The helpers share PrintFields: each finished row
 * moves the current row and cell down, and the instructions start from wherever the cell was left.
 * Changing the order of the calls therefore moves what is drawn later.
 */
#include "print/PrintedPage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/GameConstants.h"
#include "core/Version.h"
#include "print/PrintTexts.h"
#include "ui/NumberText.h"

namespace quorby {

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together.
constexpr unsigned CELL_FLAGS = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Holds for the current page only once SelectPrintFont has measured the new font.
int LineHeight(const PrintFields& f) {
    return f.m_sizePrintChar.cy;
}

// W, W9, L, R, H, H9, T, B, F and cw from the drawing rectangle.
void ComputeGeometry(PrintFields& f, const Rect& rectDraw) {
    f.m_nPageWidth = rectDraw.right - rectDraw.left;
    // Multiplying before dividing keeps the precision in integers: a page 4958 wide gives 4462, a
    // left margin of 248 and a right edge at 4710.
    f.m_nPrintWidth = 9 * f.m_nPageWidth / 10;
    f.m_nPrintLeft = (f.m_nPageWidth - f.m_nPrintWidth) / 2;
    f.m_nPrintRight = f.m_nPrintLeft + f.m_nPrintWidth;
    f.m_nPageHeight = rectDraw.bottom - rectDraw.top;
    f.m_nPrintHeight = 9 * f.m_nPageHeight / 10;
    // A third of the spare height goes above and the rest below: a height of 7000 leaves 700
    // spare, so the top is 233 and the bottom 6533.
    f.m_nPrintTop = (f.m_nPageHeight - f.m_nPrintHeight) / 3;
    f.m_nPrintBottom = f.m_nPrintTop + f.m_nPrintHeight;
    f.m_nPrintFontHeight = f.m_nPrintHeight / 59;
    // Rounding down keeps the columns equal and inside the margins: 4462 gives 892 each, 4460
    // together.
    f.m_nColWidth = f.m_nPrintWidth / PRINT_COLUMNS;
}

// Replaces the print font (the old one goes first), selects it and measures the line height on it.
void SelectPrintFont(PrintFields& f, Surface& s) {
    f.m_fontPrint.reset();
    FontSpec request;
    request.height = f.m_nPrintFontHeight;
    request.face = std::string(PRINT_FONT_FACE);
    f.m_fontPrint = std::make_unique<Font>(std::move(request));
    // The extent is measured on the selected font, so selecting comes first. The surface gets a
    // plain pointer; the fields own the font and keep it beyond this call.
    s.SelectFont(f.m_fontPrint.get());
    f.m_sizePrintChar = s.GetTextExtent("W");
}

// The cell over columns firstColumn to lastColumn of the current row.
void PlaceCell(PrintFields& f, int firstColumn, int lastColumn) {
    f.m_rcPrintCell = {f.m_nPrintLeft + firstColumn * f.m_nColWidth, f.m_nRowTop,
                       f.m_nPrintLeft + (lastColumn + 1) * f.m_nColWidth, f.m_nRowBottom};
}

void DrawCell(PrintFields& f, Surface& s, int firstColumn, int lastColumn, std::string_view text) {
    PlaceCell(f, firstColumn, lastColumn);
    s.DrawText(text, f.m_rcPrintCell, CELL_FLAGS);
}

// Moves the current row one line down; the cell follows it.
void NextRow(PrintFields& f) {
    f.m_nRowTop += LineHeight(f);
    f.m_nRowBottom += LineHeight(f);
    // After the last row this leaves the cell on an empty row, from which DrawTextBlock measures
    // its start.
    PlaceCell(f, 0, 0);
}

void DrawHeadings(PrintFields& f, Surface& s) {
    DrawCell(f, s, 0, 0, PRINT_HEADING_GAME);
    DrawCell(f, s, 1, PRINT_COLUMNS - 1, PRINT_HEADING_SCORES);
    NextRow(f);
    for (int k = 0; k < PRINT_COLUMNS; ++k) {
        DrawCell(f, s, k, k, PRINT_COLUMN_HEADINGS[static_cast<std::size_t>(k)]);
    }
    NextRow(f);
}

void DrawResultRow(PrintFields& f, Surface& s, const ScoreRecord& record, int i) {
    const auto row = static_cast<std::size_t>(i);
    const std::array<int, PRINT_COLUMNS> values = {i + 1, record.m_aGameScore[row], record.m_aTotalScore[row],
                                                   record.AverageFor(i), record.PercentFor(i)};
    for (int k = 0; k < PRINT_COLUMNS; ++k) {
        DrawCell(f, s, k, k, NumberText(values[static_cast<std::size_t>(k)]));
    }
    NextRow(f);
}

void DrawLine(Surface& s, int x0, int y0, int x1, int y1) {
    s.MoveTo(x0, y0);
    s.LineTo(x1, y1);
}

// The ruling: the verticals (those between value columns start below "Scores"), then the horizontals.
void DrawGrid(const PrintFields& f, Surface& s, int games, const Pen* gridPen) {
    const int L = f.m_nPrintLeft;
    const int R = f.m_nPrintRight;
    const int cw = f.m_nColWidth;
    const int h = LineHeight(f);
    const int T0 = f.m_nTableTop;
    // Two heading rows plus one per game: with 3 games, a line height of 100 and the table top at
    // 633, the grid ends at 1133.
    const int Y = T0 + (games + 2) * h;
    s.SelectPen(gridPen);
    DrawLine(s, L, T0, L, Y);
    DrawLine(s, L + cw, T0, L + cw, Y);
    for (int k = 2; k < PRINT_COLUMNS; ++k) {
        DrawLine(s, L + k * cw, T0 + h, L + k * cw, Y);
    }
    DrawLine(s, L + PRINT_COLUMNS * cw, T0, L + PRINT_COLUMNS * cw, Y);
    DrawLine(s, L, T0, R, T0);
    // Starts after the first column, so no line separates "Game" from "Number" below it.
    DrawLine(s, L + cw, T0 + h, R, T0 + h);
    for (int k = 0; k <= games; ++k) {
        DrawLine(s, L, T0 + (k + 2) * h, R, T0 + (k + 2) * h);
    }
}

// Rows of the record; the record's own bound keeps a damaged count from reading past its arrays.
int ResultRows(const ScoreRecord& record) {
    return std::clamp(record.m_nGames, 0, MAX_GAMES);
}

void DrawResultsTable(PrintFields& f, Surface& s, const PageContent& content) {
    const int games = ResultRows(content.record);
    DrawHeadings(f, s);
    for (int i = 0; i < games; ++i) {
        DrawResultRow(f, s, content.record, i);
    }
    DrawGrid(f, s, games, content.gridPen);
}

// The instructions, two lines below the last cell, cut off at the bottom margin.
void DrawTextBlock(PrintFields& f, Surface& s, const PageContent& content) {
    f.m_strPrintText = std::string(content.help1) + std::string(content.help2);
    // With the cell still on the first row, the text starts three lines below the table top; after
    // a table it starts three lines below the grid's last line.
    const int top = f.m_rcPrintCell.bottom + 2 * LineHeight(f);
    f.m_rcPrintCell = {f.m_nPrintLeft, top, f.m_nPrintRight, f.m_nPrintBottom};
    s.DrawText(f.m_strPrintText, f.m_rcPrintCell, DT_WORDBREAK);
}

} // namespace

bool IsPrintableState(GameState state) {
    return state == STATE_INSTRUCTIONS || state == STATE_RECAP;
}

bool PrintAllowed(GameState state, int recordedClientWidth) {
    return IsPrintableState(state) && recordedClientWidth > MIN_PRINT_CLIENT_WIDTH;
}

std::string PrintHeaderText(GameState state, std::string_view date) {
    // operator+ does not join a string with a string_view, hence the conversions; += accepts one
    // directly.
    std::string text = std::string(PRINT_HEADER_PREFIX) + VERSION_TEXT + std::string(PRINT_HEADER_DATE);
    text += date;
    if (state == STATE_RECAP) {
        text += PRINT_HEADER_RESULTS;
    }
    return text;
}

void PrintPage(PrintFields& f, Surface& s, PrintInfo& info, const PageContent& content) {
    ComputeGeometry(f, info.m_rectDraw);
    SelectPrintFont(f, s);
    s.TextOut(f.m_nPrintLeft, f.m_nPrintTop, PrintHeaderText(content.state, content.date));

    f.m_nTableTop = f.m_nPrintTop + 4 * LineHeight(f);
    f.m_nRowTop = f.m_nTableTop;
    f.m_nRowBottom = f.m_nTableTop + LineHeight(f);
    // Needed on the instruction page too: without a table, the text block would otherwise measure
    // from a cell left by an earlier page.
    PlaceCell(f, 0, 0);
    if (content.state == STATE_RECAP) {
        DrawResultsTable(f, s, content);
    }
    DrawTextBlock(f, s, content);
    info.m_bContinuePrinting = false;
}

} // namespace quorby
