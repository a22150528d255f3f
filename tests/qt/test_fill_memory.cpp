// What the view's fills touch: on an area a fill of the same colour left plain, only the boxes drawn
// there since; anywhere else, the whole rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/framework/FillMemory.h"

namespace quorby {
namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kPink = MakeColor(255, 228, 255);
constexpr Rect kPlayArea{100, 50, 1200, 900};
constexpr Rect kCell{300, 300, 426, 393};
constexpr Rect kNumber{320, 320, 400, 370}; // a number's glyphs in the cell

using Rects = std::vector<Rect>;

// The board: the play area filled black inside its pink frame, a number drawn in a cell.
FillMemory Board() {
    FillMemory memory;
    const Rect inside{kPlayArea.left + 1, kPlayArea.top + 1, kPlayArea.right - 1, kPlayArea.bottom - 1};
    memory.Fill(kPlayArea, inside, kBlack);
    memory.Drawn(kNumber);
    return memory;
}

TEST(FillMemory, AnEraseTouchesOnlyWhatWasDrawnOnThePlainArea) {
    FillMemory memory = Board();
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{kNumber}) << "the erase of the number";
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{}) << "the cell is plain again";
    const Rect acrossTheEdge{410, 380, 440, 400};
    memory.Drawn(acrossTheEdge);
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{(Rect{410, 380, 426, 393})})
        << "of a box reaching out of the cell, the part inside it";
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{(Rect{410, 380, 426, 393})})
        << "the box still holds pixels outside the cell, so it is kept";
}

TEST(FillMemory, AFillTouchesAllOfItWhereThePixelsAreNotKnownToBeItsColour) {
    struct Case {
        const char* name;
        Rect rc;
        Rect plain;
        Color colour;
    };
    const Case cases[] = {
        {"another colour", kCell, kCell, kPink},
        {"across the area's edge", Rect{90, 300, 200, 400}, Rect{90, 300, 200, 400}, kBlack},
        {"with an outline of another colour", kCell, Rect{301, 301, 425, 392}, kBlack},
        {"outside every area", Rect{0, 0, 50, 40}, Rect{0, 0, 50, 40}, kBlack},
    };
    for (const Case& c : cases) {
        FillMemory memory = Board();
        EXPECT_EQ(memory.Fill(c.rc, c.plain, c.colour), Rects{c.rc}) << c.name;
    }
    FillMemory memory = Board();
    memory.Forget();
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{kCell}) << "after the pixels were made anew";
}

// A fill of another colour leaves its own plain area and marks the area it lies on; one over a whole
// area takes its place.
TEST(FillMemory, FillsOfOtherColoursAreRemembered) {
    FillMemory memory = Board();
    const Rect box{600, 600, 700, 650};
    EXPECT_EQ(memory.Fill(box, box, kPink), Rects{box});
    EXPECT_EQ(memory.Fill(box, box, kPink), Rects{}) << "the pink box is known";
    EXPECT_EQ(memory.Fill(Rect{590, 590, 710, 660}, Rect{590, 590, 710, 660}, kBlack), Rects{box})
        << "black again over it: the box was marked on the play area";
    const Rect whole{0, 0, 1280, 1000};
    EXPECT_EQ(memory.Fill(whole, whole, kPink), Rects{whole});
    EXPECT_EQ(memory.Fill(kCell, kCell, kPink), Rects{}) << "the whole client is pink now";
    EXPECT_EQ(memory.Fill(kCell, kCell, kBlack), Rects{kCell});
}

} // namespace
} // namespace quorby
