/*
 * Checks ComputeLayout, which turns a client width and height into text units, a recap row height
 * and the rectangles of the game's screens. Some tests pin exact pixels at a few sizes, where the
 * rounding of integer divisions shows. Others probe the steps at which the text units change and
 * the smallest accepted size. The last test checks how rectangles relate to each other over eight
 * sizes, so it does not depend on single pixel values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ScreenLayout.h"

namespace quorby {
namespace {

struct NamedRect {
    std::string name;
    Rect actual;
    Rect expected;
};

// EXPECT_EQ does not end the test, so one run reports each wrong rectangle by name, with the edges
// it got.
void ExpectRects(const std::vector<NamedRect>& rows) {
    for (const NamedRect& r : rows) {
        EXPECT_EQ(r.actual, r.expected) << r.name << ": got " << r.actual.left << "," << r.actual.top << ","
                                        << r.actual.right << "," << r.actual.bottom;
    }
}

TEST(ScreenLayout, StartsAllZero) {
    const ScreenLayout L;
    EXPECT_EQ(L.m_rcClient, Rect{});
    // The last elements of both tables. Their index orders differ: m_rcCell is [row][column],
    // m_rcRecapCell is [column][row].
    EXPECT_EQ(L.m_rcCell[6][6], Rect{});
    EXPECT_EQ(L.m_rcRecapCell[4][19], Rect{});
    EXPECT_EQ(L.m_nUnitX, 0);
    EXPECT_EQ(L.m_nUnitY, 0);
    EXPECT_EQ(L.m_nRecapRowHeight, 0);
}

TEST(ScreenLayout, WorkedExampleAt1024x742) {
    const ScreenLayout L = ComputeLayout(1024, 742);
    EXPECT_EQ(L.m_nUnitX, 12);
    EXPECT_EQ(L.m_nUnitY, 12);
    EXPECT_EQ(L.m_nRecapRowHeight, 29);
    // The play area fits 1024 / 10 = 102, 742 / 14 = 53, 1024 x 21 / 22 = 977 and 742 x 9 / 10 =
    // 667. Its cells are 875 / 7 = 125 wide and 614 / 7 = 87 high, so cell 6 6 starts at 102 + 6 x
    // 125 = 852 and 53 + 6 x 87 = 575, and ends at 662, five pixels above the play area's bottom.
    ExpectRects({
        {"client", L.m_rcClient, {0, 0, 1024, 742}},
        {"help text", L.m_rcHelpText, {24, 36, 1000, 658}},
        {"prompt band", L.m_rcPromptBand, {24, 664, 1000, 730}},
        {"prompt", L.m_rcPrompt, {27, 666, 997, 728}},
        {"exit hint", L.m_rcExitHint, {171, 678, 853, 728}},
        {"play area", L.m_rcPlayArea, {102, 53, 977, 667}},
        {"cell 0 0", L.m_rcCell[0][0], {102, 53, 227, 140}},
        {"cell text 0 0", L.m_rcCellText[0][0], {114, 61, 215, 132}},
        {"cell 2 5", L.m_rcCell[2][5], {727, 227, 852, 314}},
        {"cell text 2 5", L.m_rcCellText[2][5], {739, 235, 840, 306}},
        {"cell 6 6", L.m_rcCell[6][6], {852, 575, 977, 662}},
        {"round label", L.m_rcRoundLabel, {0, 53, 100, 74}},
        {"round value", L.m_rcRoundValue, {0, 81, 100, 134}},
        {"points label", L.m_rcPointsLabel, {0, 187, 100, 208}},
        {"points value", L.m_rcPointsValue, {0, 215, 100, 268}},
        {"score label", L.m_rcScoreLabel, {0, 321, 100, 342}},
        {"score value", L.m_rcScoreValue, {0, 349, 100, 402}},
        {"head game", L.m_rcHeadGame, {72, 32, 168, 50}},
        {"head number", L.m_rcHeadNumber, {72, 51, 168, 75}},
        {"head scores", L.m_rcHeadScores, {168, 32, 648, 50}},
        {"head this game", L.m_rcHeadThisGame, {168, 51, 288, 75}},
        {"head all games", L.m_rcHeadAllGames, {288, 51, 408, 75}},
        {"head average", L.m_rcHeadAverage, {408, 51, 528, 75}},
        {"head percent", L.m_rcHeadPercent, {528, 51, 648, 75}},
    });
    // Left and right edges of the columns. They fit multiples of the unit, halves included: 7.5 x
    // 12 = 90 and 10.5 x 12 = 126 for the first. Row 19 starts at 75 + 19 x 29 = 626.
    const int xs[RECAP_COLUMNS][2] = {{90, 126}, {204, 252}, {318, 378}, {444, 492}, {564, 612}};
    for (int c = 0; c < RECAP_COLUMNS; ++c) {
        ExpectRects({
            {"recap row 0 col " + std::to_string(c), L.m_rcRecapCell[c][0], {xs[c][0], 75, xs[c][1], 104}},
            {"recap row 19 col " + std::to_string(c), L.m_rcRecapCell[c][19], {xs[c][0], 626, xs[c][1], 655}},
        });
    }
}

// At the smallest size the halves of odd units show whether products come before divisions:
// (3 x 9) / 2 is 13, not 3 x 4 = 12; (5 x 9) / 2 is 22, not 20.
TEST(ScreenLayout, SmallestAcceptedSize) {
    const ScreenLayout L = ComputeLayout(780, 540);
    EXPECT_EQ(L.m_nUnitX, 9);
    EXPECT_EQ(L.m_nUnitY, 9);
    EXPECT_EQ(L.m_nRecapRowHeight, 21);
    // The first recap column, 7.5 to 10.5 units, is now 15 x 9 / 2 = 67 to 21 x 9 / 2 = 94, each
    // with its half dropped.
    ExpectRects({
        {"play area", L.m_rcPlayArea, {78, 38, 744, 486}},
        {"cell 0 0", L.m_rcCell[0][0], {78, 38, 173, 102}},
        {"cell text 0 0", L.m_rcCellText[0][0], {87, 44, 164, 96}},
        {"prompt band", L.m_rcPromptBand, {18, 481, 762, 531}},
        {"head game", L.m_rcHeadGame, {54, 23, 126, 36}},
        {"head number", L.m_rcHeadNumber, {54, 37, 126, 55}},
        {"recap game col row 0", L.m_rcRecapCell[RECAP_GAME_NUMBER][0], {67, 55, 94, 76}},
        {"recap all games col row 0", L.m_rcRecapCell[RECAP_ALL_GAMES][0], {238, 55, 283, 76}},
    });
}

// 1093 = 7 x 156 + 1 and 815 = 7 x 116 + 3: the remainders stay as strips that belong to no cell.
TEST(ScreenLayout, StripsRightAndBelowTheCellsBelongToNoCell) {
    const ScreenLayout L = ComputeLayout(1280, 984);
    EXPECT_EQ(L.m_nUnitX, 14);
    EXPECT_EQ(L.m_nUnitY, 14);
    EXPECT_EQ(L.m_rcPlayArea, (Rect{128, 70, 1221, 885}));
    EXPECT_EQ(L.m_rcCell[0][0].Width(), 156);
    EXPECT_EQ(L.m_rcCell[0][0].Height(), 116);
    // The cells end at 128 + 7 x 156 = 1220 and 70 + 7 x 116 = 882, one pixel short of the play
    // area's right edge and three short of its bottom.
    for (int k = 0; k < GRID_SIZE; ++k) {
        EXPECT_EQ(L.m_rcCell[k][6].right, 1220);
        EXPECT_EQ(L.m_rcCell[6][k].bottom, 882);
    }
}

TEST(ScreenLayout, ProductsComeBeforeDivisions) {
    // 1023 x 21 / 22 gives 976. Dividing first drops the remainder of 1023 / 22 before it is
    // multiplied by 21, which costs ten pixels here.
    EXPECT_EQ(ComputeLayout(1023, 742).m_rcPlayArea.right, 976);  // not 21 x 46 = 966
    EXPECT_EQ(ComputeLayout(1024, 749).m_rcPlayArea.bottom, 674); // not 9 x 74 = 666
}

TEST(ScreenLayout, TextUnitBands) {
    struct Case {
        int W, H, ux, uy;
    };
    // The sizes stand on both sides of each step. The horizontal unit is 9 below a width of 1020,
    // 12 up to 1275, 14 up to 1595, then 16. The vertical one equals it in the two lower bands.
    // From 1276 it is 13 up to a height of 960 and 14 above; from 1596 to 1600 it is 12 up to 900
    // and 14 above; past 1600 it is 14 at the heights tried.
    const Case cases[] = {
        {780, 540, 9, 9},    {1019, 2000, 9, 9},   {1020, 540, 12, 12},  {1275, 2000, 12, 12},
        {1276, 960, 14, 13}, {1276, 961, 14, 14},  {1595, 960, 14, 13},  {1595, 961, 14, 14},
        {1596, 900, 16, 12}, {1596, 901, 16, 14},  {1600, 900, 16, 12},  {1600, 901, 16, 14},
        {1601, 540, 16, 14}, {1601, 2000, 16, 14}, {3840, 2100, 16, 14},
    };
    for (const Case& c : cases) {
        const ScreenLayout L = ComputeLayout(c.W, c.H);
        EXPECT_EQ(L.m_nUnitX, c.ux) << c.W << "x" << c.H;
        EXPECT_EQ(L.m_nUnitY, c.uy) << c.W << "x" << c.H;
        EXPECT_EQ(ChooseTextUnits(c.W, c.H), (TextUnits{c.ux, c.uy})) << c.W << "x" << c.H;
    }
}

TEST(ScreenLayout, MinimumSizeTest) {
    // 780 x 540 is itself accepted. One pixel short in one direction is enough for a refusal,
    // however large the other is.
    EXPECT_FALSE(IsClientTooSmall(780, 540));
    EXPECT_TRUE(IsClientTooSmall(779, 2000));
    EXPECT_TRUE(IsClientTooSmall(2000, 539));
    EXPECT_TRUE(IsClientTooSmall(0, 0));
}

// Edges may touch: at 1024 the last column of cells ends exactly on the play area's right edge.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(ScreenLayout, InvariantsHoldAcrossSizes) {
    const std::pair<int, int> sizes[] = {{780, 540},  {1019, 739}, {1024, 742},  {1280, 984},
                                         {1595, 961}, {1600, 900}, {1920, 1050}, {2560, 1400}};
    for (auto [W, H] : sizes) {
        SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
        const ScreenLayout L = ComputeLayout(W, H);
        const Rect& play = L.m_rcPlayArea;
        EXPECT_EQ(L.m_rcCell[0][0].left, play.left);
        EXPECT_EQ(L.m_rcCell[0][0].top, play.top);
        for (int i = 0; i < GRID_SIZE; ++i) {
            for (int j = 0; j < GRID_SIZE; ++j) {
                const Rect& cell = L.m_rcCell[i][j];
                EXPECT_TRUE(Inside(L.m_rcCellText[i][j], cell));
                EXPECT_TRUE(Inside(cell, play));
                if (j > 0) {
                    // Neighbours share an edge, so there is neither gap nor overlap between cells,
                    // and spare pixels can gather only at the right and below.
                    EXPECT_EQ(cell.left, L.m_rcCell[i][j - 1].right);
                }
                if (i > 0) {
                    EXPECT_EQ(cell.top, L.m_rcCell[i - 1][j].bottom);
                }
            }
        }
        // A division by seven leaves at most 6 pixels over; a wider strip would mean that the
        // cells are smaller than they could be.
        EXPECT_LE(play.right - L.m_rcCell[0][6].right, 6);
        EXPECT_LE(play.bottom - L.m_rcCell[6][0].bottom, 6);
        for (const Rect* box : {&L.m_rcRoundLabel, &L.m_rcRoundValue, &L.m_rcPointsLabel, &L.m_rcPointsValue,
                                &L.m_rcScoreLabel, &L.m_rcScoreValue}) {
            // Strictly less, since clearing a scoreboard box must not reach into the play area.
            EXPECT_LT(box->right, play.left);
        }
        EXPECT_EQ(L.m_rcHeadScores.left, L.m_rcHeadThisGame.left);
        EXPECT_EQ(L.m_rcHeadScores.right, L.m_rcHeadPercent.right);
        for (int c = 0; c < RECAP_COLUMNS; ++c) {
            EXPECT_EQ(L.m_rcRecapCell[c][0].top, L.m_rcHeadNumber.bottom);
            // At 780 x 540 the rows end at 55 + 20 x 21 = 475 and the band starts at 481, so a row
            // height of 22 would already overlap it.
            EXPECT_LE(L.m_rcRecapCell[c][RECAP_ROWS - 1].bottom, L.m_rcPromptBand.top);
        }
    }
}

} // namespace
} // namespace quorby
