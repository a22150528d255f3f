/*
 * Checks, operation by operation, what GameScreens draws: the instructions, the board, a showing
 * of seven numbers, the scoreboard, the erasing of numbers and the recap. One fixture prepares the
 * window, layout, palette and score record that the screens work from. Screens that are handed a
 * surface are compared through that surface's own lines. EraseNumbers and DrawRecap open a surface
 * from the window, so they are read from the event log, opening and release included. Where a
 * whole list is compared, a changed order or one extra select fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/EventLog.h"
#include "platform/testing/FakeViewWindow.h"
#include "platform/testing/RecordingSurface.h"
#include "ui/BoardTexts.h"
#include "ui/GameScreens.h"
#include "ui/InstructionTexts.h"
#include "ui/RecapTexts.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

// The screens at 1024 x 742 (units 12), with the fonts of that repaint: value 61, table 30, help 21,
// number 37, label 20.
struct ScreensFixture : ::testing::Test {
    // Members are constructed in declaration order. The window is built on log, and screens on
    // window, layout, palette and record, so this order must stay.
    EventLog log;
    FakeViewWindow window{log, {0, 0, 1024, 742}};
    // The same client size goes to the window and to ComputeLayout, so both describe one screen.
    ScreenLayout layout = ComputeLayout(1024, 742);
    Palette palette;
    ScoreRecord record;
    GameScreens screens{window, layout, palette, record};

    // Fonts depend on the layout and are made apart from the pens and brushes, so both calls must
    // come before any drawing. Tests write games into the record after this, and the screens see
    // them because they work on this same record.
    ScreensFixture() {
        screens.CreateDrawingObjects();
        palette.RecreateFonts(layout);
        screens.BuildHelpText();
        record.ResetScoreRecord();
    }

    // Builds the line that a DrawText leaves in a recording: the edges left, top, right, bottom,
    // then the flags in hex. These are the Win32 DT_ bits: 0x25 is a single line centred both ways
    // (0x01 + 0x04 + 0x20), 0x21 a single centred line at the top, 0x10 word breaking, 0x11 word
    // breaking with centred lines.
    static std::string Text(const char* rect, const char* flags, std::string_view text) {
        return std::string("drawtext ") + rect + " " + flags + " " + QuoteText(text);
    }
    // The recap's five numbers of one row, right-aligned in its cells.
    static Lines RecapRow(int top, const std::vector<std::string>& values) {
        // Left and right edges of the columns, with the spaces that part them in the line. The
        // bottom is top + 29, the recap row height at this size, so the first cell of the row at
        // 75 reads 90 75 126 104.
        const char* xs[] = {"90 ", "204 ", "318 ", "444 ", "564 "};
        const char* rights[] = {" 126 ", " 252 ", " 378 ", " 492 ", " 612 "};
        Lines out;
        for (int c = 0; c < RECAP_COLUMNS; ++c) {
            out.push_back("drawtext " + std::string(xs[c]) + std::to_string(top) + rights[c] +
                          std::to_string(top + 29) + " 0x26 " + QuoteText(values[c]));
        }
        return out;
    }
    // The log puts "draw" before each drawing operation but leaves the surface's opening and
    // release bare. With this an expected list can be written in the form of a surface's own
    // lines.
    static Lines Drawn(const Lines& lines) {
        Lines out;
        for (const std::string& l : lines) {
            out.push_back(l.rfind("surface", 0) == 0 ? l : "draw " + l);
        }
        return out;
    }
};

// The fixture builds both help texts, yet only the first is part of this drawing. The background
// covers the whole client, so it has to come before the text.
TEST_F(ScreensFixture, InstructionScreen) {
    RecordingSurface s;
    screens.DrawInstructions(s);
    const Lines expected = {
        "select pen 0x00BED2FF 1",
        "select brush 0x00DCE6FF",
        "rectangle 0 0 1024 742",
        "select font \"Arial Bold\" 21",
        "setbkmode transparent",
        "settextcolor 0x00000000",
        Text("24 36 1000 658", "0x10", BuildHelp1()),
        "settextcolor 0x00C000FF",
        Text("27 666 997 728", "0x11", INSTRUCTIONS_PROMPT),
    };
    EXPECT_EQ(s.Lines(), expected);
    EXPECT_EQ(screens.Help1(), BuildHelp1());
    EXPECT_EQ(screens.Help2(), BuildHelp2());
}

// One pen serves two rectangles: only the brush changes for the second, so the play area's outline
// keeps the colour of the background around it and just its inside turns black.
TEST_F(ScreensFixture, BoardKeepsThePlayFramePenForThePlayArea) {
    RecordingSurface s;
    screens.PaintBoard(s);
    const Lines expected = {
        "select pen 0x00FFE4FF 1", "select brush 0x00FFE4FF",  "rectangle 0 0 1024 742",
        "select brush 0x00000000", "rectangle 102 53 977 667",
    };
    EXPECT_EQ(s.Lines(), expected);
}

TEST_F(ScreensFixture, ShowingDrawsEachSlotInItsCellInSlotOrder) {
    const Showing showing{{{"41", {0, 0}},
                           {"12", {2, 5}},
                           {"9", {6, 6}},
                           {"33", {1, 3}},
                           {"100", {4, 1}},
                           {"21", {3, 6}},
                           {"91", {5, 2}}}};
    RecordingSurface s;
    screens.DrawShowing(s, showing);
    const Lines lines = s.Lines();
    const Lines head(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(head,
              (Lines{"setbkmode transparent", "select font \"Arial Bold\" 37", "settextcolor 0x00C0D2FF"}));
    const auto texts = s.OpsOfKind(SurfaceOpKind::DrawText);
    // Stops the test here if a text is missing, since the loop below indexes seven of them.
    ASSERT_EQ(texts.size(), 7u);
    for (int q = 0; q < 7; ++q) {
        EXPECT_EQ(texts[q].text, showing[q].text);
        EXPECT_EQ(texts[q].rect, layout.m_rcCellText[showing[q].cell.row][showing[q].cell.col]);
        EXPECT_EQ(texts[q].flags, 0x25u);
    }
    // A fixed rectangle as a check on the layout lookup above: cell row 2, column 5 is 727, 227,
    // 852, 314, and its text lies 12 in from the sides and 8 from top and bottom.
    EXPECT_EQ(texts[1].rect, (Rect{739, 235, 840, 306}));
}

// The arguments are points, score and round. The six boxes are cleared before the first text, with
// pen and brush of one colour so that no outline shows. Each label and value pair then sets its
// colour once but its font twice, small for the label and large for the value.
TEST_F(ScreensFixture, ScoreboardClearsTheBoxesThenDrawsLabelsValuesAndTheExitHint) {
    RecordingSurface s;
    screens.DrawScoreboard(s, 5, 12, 3);
    const Lines expected = {
        "select pen 0x00FFE4FF 1",
        "select brush 0x00FFE4FF",
        "rectangle 0 187 100 208",
        "rectangle 0 321 100 342",
        "rectangle 0 53 100 74",
        "rectangle 0 215 100 268",
        "rectangle 0 349 100 402",
        "rectangle 0 81 100 134",
        "settextcolor 0x0000C000",
        "select font \"Arial Bold\" 20",
        Text("0 187 100 208", "0x25", "POINTS"),
        "select font \"Arial Bold\" 61",
        Text("0 215 100 268", "0x25", "5"),
        "settextcolor 0x000000C0",
        "select font \"Arial Bold\" 20",
        Text("0 321 100 342", "0x25", "SCORE"),
        "select font \"Arial Bold\" 61",
        Text("0 349 100 402", "0x25", "12"),
        "settextcolor 0x00C00000",
        "select font \"Arial Bold\" 20",
        Text("0 53 100 74", "0x25", "ROUND"),
        "select font \"Arial Bold\" 61",
        Text("0 81 100 134", "0x25", "3"),
        "select font \"Arial Bold\" 21",
        "settextcolor 0x00C000FF",
        Text("171 678 853 728", "0x25", EXIT_HINT),
    };
    EXPECT_EQ(s.Lines(), expected);
}

// The cells are erased with the fresh surface's own black pen: no pen is selected before them.
TEST_F(ScreensFixture, EraseNumbersUsesTheDefaultBlackPenOnItsOwnSurface) {
    // Rows come first, then columns, paired by slot: slot 1 is row 2, column 5. The six scoreboard
    // boxes are cleared on the same surface afterwards, which is why a pen select appears only
    // after the seventh cell.
    screens.EraseNumbers({0, 2, 6, 1, 4, 3, 5}, {0, 5, 6, 3, 1, 6, 2});
    const Lines expected = Drawn({
        "surface open 0",
        "select brush 0x00000000",
        "rectangle 114 61 215 132",
        "rectangle 739 235 840 306",
        "rectangle 864 583 965 654",
        "rectangle 489 148 590 219",
        "rectangle 239 409 340 480",
        "rectangle 864 322 965 393",
        "rectangle 364 496 465 567",
        "select pen 0x00FFE4FF 1",
        "select brush 0x00FFE4FF",
        "rectangle 0 187 100 208",
        "rectangle 0 321 100 342",
        "rectangle 0 53 100 74",
        "rectangle 0 215 100 268",
        "rectangle 0 349 100 402",
        "rectangle 0 81 100 134",
        "surface release 0",
    });
    EXPECT_EQ(log.Lines(), expected);
    // The log shows only that no pen was selected; the state kept with each rectangle shows which
    // pen was in force. The first seven rectangles are the cells.
    const auto rects = window.Surfaces()[0]->OpsOfKind(SurfaceOpKind::Rectangle);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(rects[k].state.penColor, 0x00000000u);
        EXPECT_EQ(rects[k].state.penWidth, 1);
    }
}

// Totals are brought up to date before the rows: stale ones here must not reach the screen.
TEST_F(ScreensFixture, RecapAfterTwoGames) {
    // Two games give two rows. Row 1: total 7, average 7, and 7 of 140 points is 5 percent. Row 2:
    // total 7 + 0 = 7, average 3.5 shown as 4, and 7 of 280 points is 2.5 percent, shown as 3.
    record.m_nGames = 2;
    record.m_aGameScore[0] = 7;
    record.m_aGameScore[1] = 0;
    record.m_aTotalScore[0] = 99;
    record.m_aTotalScore[1] = 99;
    screens.DrawRecap();
    Lines expected = {
        "surface open 0",
        "select pen 0x00B4F0FF 1",
        "select brush 0x00F0FFF0",
        "rectangle 0 0 1024 742",
        "setbkmode transparent",
        "select font \"Arial Bold\" 20",
        "settextcolor 0x000000C0",
        Text("72 32 168 50", "0x25", "GAME"),
        Text("72 51 168 75", "0x21", "NUMBER"),
        "settextcolor 0x007A5200",
        Text("168 32 648 50", "0x25", HEAD_SCORES),
        Text("168 51 288 75", "0x21", "THIS GAME"),
        Text("288 51 408 75", "0x21", "ALL GAMES"),
        Text("408 51 528 75", "0x21", "AVERAGE"),
        Text("528 51 648 75", "0x21", "PERCENT"),
        "select font \"Arial Bold\" 30",
    };
    for (const Lines& row :
         {RecapRow(75, {"1", "7", "7", "7", "5"}), RecapRow(104, {"2", "0", "7", "4", "3"})}) {
        expected.insert(expected.end(), row.begin(), row.end());
    }
    expected.insert(expected.end(),
                    {"select font \"Arial Bold\" 21", "settextcolor 0x00C000FF",
                     Text("27 666 997 728", "0x10", RECAP_PROMPT_MORE_GAMES), "surface release 0"});
    EXPECT_EQ(log.Lines(), Drawn(expected));
    // Drawing also writes the corrected total back into the record.
    EXPECT_EQ(record.m_aTotalScore[1], 7);
}

TEST_F(ScreensFixture, RecapAfterTheTwentiethGameFillsEveryRowAndDropsTheSpaceBar) {
    record.m_nGames = MAX_GAMES;
    for (int i = 0; i < MAX_GAMES; ++i) {
        record.m_aGameScore[i] = 140;
    }
    screens.DrawRecap();
    const RecordingSurface& s = *window.Surfaces().at(0);
    const auto texts = s.OpsOfKind(SurfaceOpKind::DrawText);
    // Seven headings, 20 rows of five cells and the prompt. The last row therefore starts at index
    // 7 + 19 x 5 = 102. With 140 points in each game its total is 20 x 140 = 2800, its average 140
    // and its percentage 100.
    ASSERT_EQ(texts.size(), 7u + 100u + 1u);
    const Lines last = RecapRow(75 + 19 * 29, {"20", "140", "2800", "140", "100"});
    for (int c = 0; c < RECAP_COLUMNS; ++c) {
        EXPECT_EQ(texts[7 + 95 + c].line, last[c]);
    }
    EXPECT_EQ(texts.back().text, RECAP_PROMPT_LAST_GAME);
    EXPECT_EQ(texts.back().flags, static_cast<unsigned>(DT_WORDBREAK));
}

} // namespace
} // namespace quorby
