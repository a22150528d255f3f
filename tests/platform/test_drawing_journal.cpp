// The journal of a handler's client surfaces: what they drew comes out on real surfaces in the order
// and in the states it was drawn in, less what would not change the screen.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/DrawingJournal.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/RecordingSurface.h"

namespace quorby {
namespace {

constexpr Rect kBox{10, 10, 110, 50};
constexpr Rect kCell{300, 300, 360, 340};
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

FontSpec Request(const char* face, int height) {
    FontSpec request;
    request.face = face;
    request.height = height;
    return request;
}

class DrawingJournalTest : public testing::Test {
  protected:
    // Every real surface the journal opens logs "surface open" and then its operations.
    DrawingJournal journal{[this] {
        log.Add("surface open");
        return std::make_unique<RecordingSurface>(&log);
    }};
    EventLog log;

    // A box of the scoreboard as the game draws it, on a fresh surface.
    void DrawBox(const std::string& value) {
        const Pen pen(MakeColor(255, 228, 255));
        const Brush brush(MakeColor(255, 228, 255));
        const Font font(Request("Arial Bold", 37));
        const auto s = journal.OpenSurface();
        s->SelectPen(&pen);
        s->SelectBrush(&brush);
        s->Rectangle(kBox);
        s->SetBkMode(BkMode::Transparent);
        s->SelectFont(&font);
        s->DrawText(value, kBox, kCentred);
    }
};

// The objects are gone before the list is drawn: the journal drew with copies of them. A surface
// opened inside another keeps its own state; the real one is told only what changes.
TEST_F(DrawingJournalTest, OperationsComeOutInOrderInTheStatesTheyRanIn) {
    {
        const Pen pen(MakeColor(1, 2, 3), 2);
        const Brush brush(MakeColor(0, 0, 0));
        const auto outer = journal.OpenSurface();
        outer->SelectPen(&pen);
        outer->SelectBrush(&brush);
        outer->Rectangle(kCell);
        {
            const Font font(Request("Arial", 20));
            const auto inner = journal.OpenSurface();
            inner->SelectFont(&font);
            inner->SetTextColor(MakeColor(255, 0, 0));
            inner->DrawText("17", kCell, kCentred);
            inner->Rectangle(kBox); // a fresh surface's pen and brush
        }
        outer->MoveTo(1, 1);
        outer->LineTo(9, 1);
        outer->TextOut(5, 6, "at"); // the outer surface still has the system font
    }
    EXPECT_TRUE(log.Lines().empty()) << "nothing is drawn before the journal is";
    journal.Draw();
    const std::vector<std::string> expected = {
        "surface open",
        "draw select pen 0x00030201 2",
        "draw select brush 0x00000000",
        "draw rectangle 300 300 360 340",
        "draw select font \"Arial\" 20",
        "draw settextcolor 0x000000FF",
        "draw drawtext 300 300 360 340 0x25 \"17\"",
        "draw select pen 0x00000000 1",
        "draw select brush 0x00FFFFFF",
        "draw rectangle 10 10 110 50",
        "draw select pen 0x00030201 2",
        "draw moveto 1 1",
        "draw lineto 9 1",
        "surface open", // the system font comes only with a fresh surface
        "draw textout 5 6 \"at\"",
    };
    EXPECT_EQ(log.Lines(), expected) << log.Joined();
    EXPECT_FALSE(journal.HasPending());
}

// A tick of the scoreboard: the second time the same box is drawn the screen already shows it; a new
// value is drawn; once the screen's pixels are made anew everything is drawn again.
TEST_F(DrawingJournalTest, WhatTheScreenShowsIsNotDrawnAgainUntilItIsForgotten) {
    const auto drawnAfter = [&](const std::string& value, bool forget = false) {
        if (forget) {
            journal.ForgetScreen();
        }
        log.Clear();
        DrawBox(value);
        journal.Draw();
        return log.WithPrefix("draw drawtext");
    };
    const std::vector<std::string> seven = {"draw drawtext 10 10 110 50 0x25 \"7\""};
    EXPECT_EQ(drawnAfter("7"), seven);
    EXPECT_TRUE(drawnAfter("7").empty());
    EXPECT_TRUE(log.Lines().empty()) << "no surface is opened for nothing";
    EXPECT_EQ(drawnAfter("6"), std::vector<std::string>{"draw drawtext 10 10 110 50 0x25 \"6\""});
    EXPECT_EQ(drawnAfter("7"), seven);
    EXPECT_EQ(drawnAfter("7", true), seven);
    log.Clear();
    DrawBox("7");
    journal.Draw(false);
    EXPECT_EQ(log.WithPrefix("draw drawtext"), seven) << "without reducing, everything is drawn";
    EXPECT_TRUE(journal.Shown().groups.empty()) << "and nothing is known of the screen";
}

// A surface may stay open across a drawing of the list (a cue plays while it is open): what it draws
// afterwards goes into the next list, in the state it had.
TEST_F(DrawingJournalTest, ASurfaceThatOutlivesADrawingAddsToTheNextList) {
    const Brush brush(MakeColor(0, 0, 0));
    const auto s = journal.OpenSurface();
    s->SelectBrush(&brush);
    s->Rectangle(kCell);
    journal.Draw();
    log.Clear();
    s->Rectangle(kBox);
    ASSERT_TRUE(journal.HasPending());
    journal.Draw();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"surface open", "draw select brush 0x00000000",
                                                     "draw rectangle 10 10 110 50"}));
}

// Outside a handler a client surface is a real one: what was recorded is drawn first, and after it the
// screen is no longer known.
TEST_F(DrawingJournalTest, ARealClientSurfaceComesAfterWhatWasRecorded) {
    DrawBox("7");
    journal.Draw();
    ASSERT_FALSE(journal.Shown().groups.empty());
    const auto recorded = journal.OpenClientSurface(true);
    recorded->Rectangle(kCell);
    log.Clear();
    const auto real = journal.OpenClientSurface(false);
    real->Rectangle(kBox);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"surface open", "draw rectangle 300 300 360 340",
                                                     "surface open", "draw rectangle 10 10 110 50"}));
    EXPECT_TRUE(journal.Shown().groups.empty());
}

// Text is measured on a real surface in the recording surface's font, and measuring draws nothing.
TEST_F(DrawingJournalTest, TextIsMeasuredOnARealSurfaceInTheSelectedFont) {
    const Font font(Request("Arial", 20));
    const auto s = journal.OpenSurface();
    EXPECT_EQ(s->GetTextExtent("ab").cy, 16) << "the system font";
    s->SelectFont(&font);
    EXPECT_EQ(s->GetTextExtent("ab").cy, 20);
    EXPECT_FALSE(journal.HasPending());
}

} // namespace
} // namespace quorby
