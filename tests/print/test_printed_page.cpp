// The printed page drawn on a recording surface with a fixed line height: every coordinate of the
// instructions page and the results page, the font's lifetime, and when printing is allowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/ScoreRecord.h"
#include "platform/testing/RecordingSurface.h"
#include "print/PrintedPage.h"
#include "ui/Palette.h"

namespace quorby {
namespace {

constexpr const char* DATE = "7/4/26 9:05:00";
// Ends with two newlines and the second part begins with two, so the joined text must show four in
// a row if neither part is trimmed.
constexpr const char* HELP1 = "Click the prime.\n\n";
constexpr const char* HELP2 = "\n\nGood luck.";

// The reset leaves the record ready for the first game, so only later games call BeginNextGame. An
// empty list gives a record without a finished game.
ScoreRecord RecordOf(const std::vector<int>& scores) {
    ScoreRecord record;
    record.ResetScoreRecord();
    for (std::size_t g = 0; g < scores.size(); ++g) {
        if (g > 0) {
            record.BeginNextGame();
        }
        record.RecordGame(scores[g]);
    }
    return record;
}

// The surface is shared by all Print calls of one test and collects their operations, so a test
// that prints several pages looks at the last operation of a kind.
struct PrintedPageTest : ::testing::Test {
    RecordingSurface surface;
    PrintFields fields;
    PrintInfo info;
    Pen grid{GRID_COLOR};

    void Print(GameState state, const ScoreRecord& record, Rect rectDraw, int lineHeight) {
        // A fixed line height replaces the one that follows from the selected font, so the
        // expected coordinates do not depend on real font metrics.
        surface.SetLineHeight(lineHeight);
        info.m_rectDraw = rectDraw;
        const PageContent content{
            .state = state, .record = record, .date = DATE, .help1 = HELP1, .help2 = HELP2, .gridPen = &grid};
        PrintPage(fields, surface, info, content);
    }

    std::vector<std::string> LinesOf(SurfaceOpKind kind) const {
        std::vector<std::string> out;
        for (const SurfaceOp& op : surface.OpsOfKind(kind)) {
            out.push_back(op.line);
        }
        return out;
    }

    // Each grid line as "x0 y0 x1 y1", from its moveto and lineto.
    std::vector<std::string> GridLines() const {
        // Pairs the moves and lines by position, which holds as long as each grid line is drawn as
        // one move followed by one line.
        const auto moves = surface.OpsOfKind(SurfaceOpKind::MoveTo);
        const auto lines = surface.OpsOfKind(SurfaceOpKind::LineTo);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < moves.size() && i < lines.size(); ++i) {
            out.push_back(std::to_string(moves[i].point.x) + " " + std::to_string(moves[i].point.y) + " " +
                          std::to_string(lines[i].point.x) + " " + std::to_string(lines[i].point.y));
        }
        return out;
    }
};

TEST_F(PrintedPageTest, InstructionsPageOfTheWorkedExample) {
    const ScoreRecord record = RecordOf({});
    // Set beforehand, so that finding it false afterwards proves that the page cleared it.
    info.m_bContinuePrinting = true;
    Print(STATE_INSTRUCTIONS, record, {0, 0, 500, 700}, 10);

    const std::vector<std::string> expected = {
        "select font \"Arial\" 10",
        "textout 25 23 \"Quorby Version D611 - Run on: 7/4/26 9:05:00\"",
        "drawtext 25 93 475 653 0x10 \"Click the prime.\\n\\n\\n\\nGood luck.\"",
    };
    EXPECT_EQ(surface.Lines(), expected);
    EXPECT_FALSE(info.m_bContinuePrinting);
    EXPECT_EQ(fields.m_strPrintText, std::string(HELP1) + HELP2);
    EXPECT_EQ(fields.m_rcPrintCell, (Rect{25, 93, 475, 653}));
    EXPECT_EQ(fields.m_sizePrintChar.cy, 10);
}

TEST_F(PrintedPageTest, ResultsPageOfTheWorkedExampleWithThreeGames) {
    // Chosen for the rounding: after two games the average 3.5 becomes 4, after three 107 / 3
    // becomes 36. The percentages fit 140 points per game: 7 of 280 is 2.5 and shows as 3, 107 of
    // 420 shows as 25.
    const ScoreRecord record = RecordOf({7, 0, 100});
    Print(STATE_RECAP, record, {0, 0, 500, 700}, 10);

    // Five columns of 90 fill the width from 25 to 475. The "Scores" heading spans the last four,
    // so the verticals inside it start one row lower, at 73, and the horizontal under it starts at
    // 115. The help text begins three line heights below the grid, at 113 + 30 = 143.
    const std::vector<std::string> expected = {
        "select font \"Arial\" 10",
        "textout 25 23 \"Quorby Version D611 - Run on: 7/4/26 9:05:00 - Below are your results: \"",
        "drawtext 25 63 115 73 0x25 \"Game\"",
        "drawtext 115 63 475 73 0x25 \"Scores\"",
        "drawtext 25 73 115 83 0x25 \"Number\"",
        "drawtext 115 73 205 83 0x25 \"This Game\"",
        "drawtext 205 73 295 83 0x25 \"All Games\"",
        "drawtext 295 73 385 83 0x25 \"Average\"",
        "drawtext 385 73 475 83 0x25 \"Percent\"",
        "drawtext 25 83 115 93 0x25 \"1\"",
        "drawtext 115 83 205 93 0x25 \"7\"",
        "drawtext 205 83 295 93 0x25 \"7\"",
        "drawtext 295 83 385 93 0x25 \"7\"",
        "drawtext 385 83 475 93 0x25 \"5\"",
        "drawtext 25 93 115 103 0x25 \"2\"",
        "drawtext 115 93 205 103 0x25 \"0\"",
        "drawtext 205 93 295 103 0x25 \"7\"",
        "drawtext 295 93 385 103 0x25 \"4\"",
        "drawtext 385 93 475 103 0x25 \"3\"",
        "drawtext 25 103 115 113 0x25 \"3\"",
        "drawtext 115 103 205 113 0x25 \"100\"",
        "drawtext 205 103 295 113 0x25 \"107\"",
        "drawtext 295 103 385 113 0x25 \"36\"",
        "drawtext 385 103 475 113 0x25 \"25\"",
        "select pen 0x00808080 1",
        "moveto 25 63",
        "lineto 25 113",
        "moveto 115 63",
        "lineto 115 113",
        "moveto 205 73",
        "lineto 205 113",
        "moveto 295 73",
        "lineto 295 113",
        "moveto 385 73",
        "lineto 385 113",
        "moveto 475 63",
        "lineto 475 113",
        "moveto 25 63",
        "lineto 475 63",
        "moveto 115 73",
        "lineto 475 73",
        "moveto 25 83",
        "lineto 475 83",
        "moveto 25 93",
        "lineto 475 93",
        "moveto 25 103",
        "lineto 475 103",
        "moveto 25 113",
        "lineto 475 113",
        "drawtext 25 143 475 653 0x10 \"Click the prime.\\n\\n\\n\\nGood luck.\"",
    };
    EXPECT_EQ(surface.Lines(), expected);
    EXPECT_FALSE(info.m_bContinuePrinting);
    EXPECT_EQ(fields.m_nTableTop, 63);
    EXPECT_EQ(fields.m_nColWidth, 90);
    // The last row drawn was game 3's.
    EXPECT_EQ(fields.m_nRowTop, 113);
}

// The geometry of a page, from its drawing rectangle and line height.
struct GeometryCase {
    Rect rectDraw;
    int h;
    // Worked for the first row, dividing downwards: 450 is nine tenths of 500, 25 is half of the
    // remaining 50, and 475 is 25 + 450. Down the page 630 is nine tenths of 700, 23 is a third of
    // the remaining 70, and 653 is 23 + 630. A column is 450 / 5 = 90, and the table starts four
    // line heights down, at 23 + 40 = 63.
    int W, W9, L, R, H, H9, T, B, F, cw, T0;
};

TEST_F(PrintedPageTest, GeometryFollowsTheDrawingRectangle) {
    const GeometryCase cases[] = {
        {{0, 0, 500, 700}, 10, 500, 450, 25, 475, 700, 630, 23, 653, 10, 90, 63},
        {{0, 0, 497, 701}, 8, 497, 447, 25, 472, 701, 630, 23, 653, 10, 89, 55},
        // A4 and Letter at 1200 dpi with the printer's default margins.
        {{0, 0, 9583, 13699}, 240, 9583, 8624, 479, 9103, 13699, 12329, 456, 12785, 208, 1724, 1416},
        {{0, 0, 9866, 12866}, 226, 9866, 8879, 493, 9372, 12866, 11579, 429, 12008, 196, 1775, 1333},
        // Only the rectangle's extent counts: positions are from the printable area's top-left.
        {{100, 50, 600, 750}, 10, 500, 450, 25, 475, 700, 630, 23, 653, 10, 90, 63},
    };
    const ScoreRecord record = RecordOf({});
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rectDraw.Width()) + "x" + std::to_string(c.rectDraw.Height()));
        // All rows print on the same surface, which is why the checks below take the last
        // operation of each kind.
        Print(STATE_INSTRUCTIONS, record, c.rectDraw, c.h);
        EXPECT_EQ(fields.m_nPageWidth, c.W);
        EXPECT_EQ(fields.m_nPrintWidth, c.W9);
        EXPECT_EQ(fields.m_nPrintLeft, c.L);
        EXPECT_EQ(fields.m_nPrintRight, c.R);
        EXPECT_EQ(fields.m_nPageHeight, c.H);
        EXPECT_EQ(fields.m_nPrintHeight, c.H9);
        EXPECT_EQ(fields.m_nPrintTop, c.T);
        EXPECT_EQ(fields.m_nPrintBottom, c.B);
        EXPECT_EQ(fields.m_nPrintFontHeight, c.F);
        EXPECT_EQ(fields.m_nColWidth, c.cw);
        EXPECT_EQ(fields.m_nTableTop, c.T0);
        // The font is requested at its own computed height, while rows advance by the measured
        // line height; on the A4 page these are 208 and 240.
        EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::SelectFont).back().state.FontHeight(), c.F);
        EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::TextOut).back().point, (Point{c.L, c.T}));
        EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::DrawText).back().rect,
                  (Rect{c.L, c.T0 + 3 * c.h, c.R, c.B}));
    }
}

TEST_F(PrintedPageTest, RightBorderStandsShortOfTheHorizontalsWhenTheWidthIsNotAMultipleOfFive) {
    // The print width is 447, which gives columns of 89. Five of them end at 25 + 445 = 470, while
    // the horizontals run on to the print edge at 472.
    Print(STATE_RECAP, RecordOf({140}), {0, 0, 497, 701}, 8);
    // T0 = 55, h = 8, one game: the grid's bottom is 55 + 3 * 8 = 79.
    const std::vector<std::string> expected = {
        "25 55 25 79",   "114 55 114 79", "203 63 203 79", "292 63 292 79", "381 63 381 79",
        "470 55 470 79", "25 55 472 55",  "114 63 472 63", "25 71 472 71",  "25 79 472 79",
    };
    EXPECT_EQ(GridLines(), expected);
    // Three line heights below the grid: 79 + 24 = 103.
    EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::DrawText).back().rect, (Rect{25, 103, 472, 653}));
}

TEST_F(PrintedPageTest, TwentyGamesFillTwentyTwoRowsAndPushTheTextDown) {
    std::vector<int> scores;
    for (int g = 0; g < MAX_GAMES; ++g) {
        scores.push_back(g * 7);
    }
    const ScoreRecord record = RecordOf(scores);
    Print(STATE_RECAP, record, {0, 0, 500, 700}, 10);

    const auto cells = surface.OpsOfKind(SurfaceOpKind::DrawText);
    // Two cells in the first heading row, five in the second, five for each game and the help text
    // at the end: 108 in all for twenty games.
    ASSERT_EQ(cells.size(), 2u + 5u + 5u * MAX_GAMES + 1u);
    // The very last text is the help, so the last table cell is the one before it. Going back four
    // more cells reaches the game number that opens the same row.
    const SurfaceOp& lastRowLast = cells[cells.size() - 2];
    EXPECT_EQ(lastRowLast.rect, (Rect{385, 63 + 21 * 10, 475, 63 + 22 * 10}));
    // The record counts games from zero while the page numbers them from one, so row 20 takes
    // index 19.
    EXPECT_EQ(lastRowLast.text, std::to_string(record.PercentFor(MAX_GAMES - 1)));
    EXPECT_EQ(cells[cells.size() - 6].text, "20");

    // 21 full-width horizontals below the headings, from T0 + 2h to the grid's bottom at T0 + 22h.
    const std::vector<std::string> grid = GridLines();
    ASSERT_EQ(grid.size(), 6u + 2u + 21u);
    // The six verticals and the two heading horizontals come first in the drawing order, so the
    // full-width lines start at index 8.
    for (int k = 0; k <= MAX_GAMES; ++k) {
        const std::string y = std::to_string(63 + (k + 2) * 10);
        EXPECT_EQ(grid[8 + static_cast<std::size_t>(k)], "25 " + y + " 475 " + y);
    }
    // The left border covers all 22 rows: 63 + 22 * 10 = 283.
    EXPECT_EQ(grid[0], "25 63 25 283");
    // T + 29h.
    EXPECT_EQ(cells.back().rect, (Rect{25, 23 + 29 * 10, 475, 653}));
}

TEST_F(PrintedPageTest, InstructionsPageHasNoTableAndNoResultsPhrase) {
    // A later game's instruction screen: the record holds finished games, the page shows none of them.
    const ScoreRecord record = RecordOf({7, 0});
    Print(STATE_INSTRUCTIONS, record, {0, 0, 500, 700}, 10);
    EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::DrawText).size(), 1u);
    EXPECT_TRUE(surface.OpsOfKind(SurfaceOpKind::LineTo).empty());
    EXPECT_TRUE(surface.OpsOfKind(SurfaceOpKind::SelectPen).empty());
    const std::string header = surface.OpsOfKind(SurfaceOpKind::TextOut).front().text;
    EXPECT_EQ(header.find("Below are your results"), std::string::npos);
    // The text starts where the table would have, plus the usual gap of three line heights: 63 +
    // 30 = 93, which is seven below the top.
    EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::DrawText).front().rect.top, 23 + 7 * 10);
}

TEST_F(PrintedPageTest, EveryPageReplacesThePrintFontAndRecomputesTheFields) {
    const ScoreRecord record = RecordOf({70});
    // Created before the first page, so the font counts cover just the two pages printed here.
    const DrawingObjectCensus census;
    // A large page first: any field that the second page failed to recompute would keep a value
    // far from the small page's.
    Print(STATE_RECAP, record, {0, 0, 9583, 13699}, 240);
    Print(STATE_INSTRUCTIONS, record, {0, 0, 500, 700}, 10);
    EXPECT_EQ(census.Fonts().created, 2);
    EXPECT_EQ(census.Fonts().live, 1);
    // Asserted, because the following lines read the font through this pointer.
    ASSERT_NE(fields.m_fontPrint, nullptr);
    EXPECT_EQ(fields.m_fontPrint->GetSpec().face, "Arial");
    EXPECT_EQ(fields.m_fontPrint->GetSpec().height, 10);
    EXPECT_EQ(fields.m_fontPrint->GetSpec().weight, 0);
    EXPECT_EQ(fields.m_rcPrintCell, (Rect{25, 93, 475, 653}));
    // The fields are the font's last owner, so dropping it must bring the live count to zero.
    fields.m_fontPrint.reset();
    EXPECT_EQ(census.Fonts().live, 0);
}

TEST_F(PrintedPageTest, DamagedGameCountReadsNoRowBeyondTheRecord) {
    ScoreRecord record = RecordOf({7});
    // A count of 25 stands in for a damaged record. The page must stop at the table's twenty rows,
    // which gives the same number of cells as a full record.
    record.m_nGames = MAX_GAMES + 5;
    Print(STATE_RECAP, record, {0, 0, 500, 700}, 10);
    EXPECT_EQ(surface.OpsOfKind(SurfaceOpKind::DrawText).size(), 2u + 5u + 5u * MAX_GAMES + 1u);
}

TEST(PrintAllowedTest, OnlyTheInstructionAndRecapScreensAfterTheFirstRepaint) {
    struct Case {
        GameState state;
        int clientWidth;
        bool allowed;
    };
    // Both the state and the width have to fit. The width must be greater than 640: 641 is allowed
    // and 640 is not, even on the recap screen.
    const Case cases[] = {
        {STATE_INSTRUCTIONS, 1024, true},   {STATE_RECAP, 1024, true},      {STATE_ROUND_SHOWN, 1024, false},
        {STATE_ROUND_RESHOWN, 1024, false}, {STATE_INSTRUCTIONS, 0, false}, {STATE_RECAP, 640, false},
        {STATE_INSTRUCTIONS, 641, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StateName(c.state)) + " " + std::to_string(c.clientWidth));
        EXPECT_EQ(PrintAllowed(c.state, c.clientWidth), c.allowed);
    }
    // This function looks at the state alone, so the width plays no part in its answer.
    EXPECT_TRUE(IsPrintableState(STATE_INSTRUCTIONS));
    EXPECT_TRUE(IsPrintableState(STATE_RECAP));
    EXPECT_FALSE(IsPrintableState(STATE_ROUND_SHOWN));
    EXPECT_FALSE(IsPrintableState(STATE_ROUND_RESHOWN));
}

} // namespace
} // namespace quorby
