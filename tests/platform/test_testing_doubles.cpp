// The recording doubles that other layers' tests rely on: the surface's line format and state, the
// shared log's order, the timer's failure control.
#include <gtest/gtest.h>

#include "platform/testing/ServiceDoubles.h"

namespace quorby {
namespace {

// Checks the exact text of each line, because tests elsewhere compare whole recordings with such
// strings.
TEST(RecordingSurface, WritesEveryOperationInTheSharedFormat) {
    EventLog log;
    RecordingSurface s(&log);
    Pen pen(MakeColor(255, 228, 255), 1);
    Brush brush(MakeColor(0, 0, 0));
    FontSpec request;
    request.height = 37;
    request.face = "Arial Bold";
    Font font(request);

    s.SelectPen(&pen);
    s.SelectBrush(&brush);
    s.SelectFont(&font);
    // Clearing the font writes no line: eleven calls here give ten expected lines.
    s.SelectFont(nullptr);
    // Red is the lowest byte of a colour, so 255, 192, 0 is written as 0x0000C0FF.
    s.SetTextColor(MakeColor(255, 192, 0));
    s.SetBkMode(BkMode::Transparent);
    s.Rectangle({1, 2, 3, 4});
    // Quotes, backslashes and newlines are escaped to keep an operation on one line. The flags are
    // written as one hexadecimal sum: 0x1 + 0x4 + 0x20 = 0x25.
    s.DrawText("a \"b\"\\\nc", {10, 20, 30, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    s.TextOut(5, 6, "x");
    s.MoveTo(7, 8);
    s.LineTo(9, 10);

    const std::vector<std::string> expected = {
        "select pen 0x00FFE4FF 1",
        "select brush 0x00000000",
        "select font \"Arial Bold\" 37",
        "settextcolor 0x0000C0FF",
        "setbkmode transparent",
        "rectangle 1 2 3 4",
        "drawtext 10 20 30 40 0x25 \"a \\\"b\\\"\\\\\\nc\"",
        "textout 5 6 \"x\"",
        "moveto 7 8",
        "lineto 9 10",
    };
    EXPECT_EQ(s.Lines(), expected);
    ASSERT_EQ(log.Size(), expected.size());
    EXPECT_EQ(log.Lines()[5], "draw rectangle 1 2 3 4");
}

TEST(RecordingSurface, RecordsTheStateEachOperationRanIn) {
    RecordingSurface s;
    s.Rectangle({0, 0, 1, 1});
    Brush brush(MakeColor(1, 2, 3));
    // Selected between the two rectangles: the first must keep the old brush in its record, so the
    // state is copied per operation and not looked up later.
    s.SelectBrush(&brush);
    s.Rectangle({0, 0, 2, 2});

    const auto rects = s.OpsOfKind(SurfaceOpKind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].state.brushColor, MakeColor(255, 255, 255));
    EXPECT_EQ(rects[0].state.penColor, MakeColor(0, 0, 0));
    EXPECT_EQ(rects[0].state.penWidth, 1);
    EXPECT_EQ(rects[0].state.bkMode, BkMode::Opaque);
    EXPECT_FALSE(rects[0].state.font.has_value());
    EXPECT_EQ(rects[1].state.brushColor, MakeColor(1, 2, 3));
}

TEST(RecordingSurface, TextExtentFollowsFontOrFixedMetrics) {
    RecordingSurface s;
    // Without a font a character is 8 wide and 16 high, so four take 32. With a font of height 30
    // a character is half as wide as high, and fixed metrics set afterwards win over the font: 3 *
    // 3 = 9.
    EXPECT_EQ(s.GetTextExtent("abcd"), (Size{32, 16}));
    FontSpec request;
    request.height = 30;
    Font font(request);
    s.SelectFont(&font);
    EXPECT_EQ(s.GetTextExtent("ab"), (Size{30, 30}));
    s.SetLineHeight(11);
    s.SetCharWidth(3);
    EXPECT_EQ(s.GetTextExtent("abc"), (Size{9, 11}));
}

TEST(ServiceDoubles, ShareOneOrderedLog) {
    ServiceDoubles d;
    d.sound.PlaySoundResource(102);
    {
        // The inner block ends the surface's life, which puts its release line before the timer's
        // lines.
        auto surface = d.window.OpenClientSurface();
        surface->Rectangle({0, 0, 5, 5});
        EXPECT_EQ(d.window.LiveCount(), 1);
    }
    EXPECT_TRUE(d.timer.SetTimer(1, 4000));
    d.timer.KillTimer(1);
    d.shell.MessageBox("t", "Quorby", MB_ICONWARNING);
    d.shell.Exit(1);
    d.window.SetMainWindowText("cap");

    const std::vector<std::string> expected = {
        "sound 102",        "surface open 0", "draw rectangle 0 0 5 5",           "surface release 0",
        "timer set 1 4000", "timer kill 1",   "messagebox \"t\" \"Quorby\" 0x30", "exit 1",
        "caption \"cap\"",
    };
    EXPECT_EQ(d.log.Lines(), expected);
    EXPECT_EQ(d.window.LiveCount(), 0);
    // The recording outlives the released surface, so tests can read it afterwards.
    EXPECT_EQ(d.window.Surfaces()[0]->Lines().size(), 1u);
    EXPECT_EQ(d.shell.ExitCode(), 1);
}

TEST(RecordingTimer, FailsAsToldAndTracksRunning) {
    EventLog log;
    RecordingTimer timer(log);
    timer.FailNextStarts(1);
    EXPECT_FALSE(timer.SetTimer(1, 4000));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.SetTimer(1, 4000));
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), 4000);
    // Starts are counted from the timer's construction, failed ones included. Three calls have
    // been made when the limit bites: the next start is the third and works, the fourth and fifth
    // fail.
    timer.FailFromStart(4);
    EXPECT_TRUE(timer.SetTimer(1, 4000));
    EXPECT_FALSE(timer.SetTimer(1, 4000));
    EXPECT_FALSE(timer.SetTimer(1, 4000));
    timer.KillTimer(1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(log.Lines()[0], "timer set 1 4000 failed");
}

TEST(MemorySettings, CorruptTextReadsAsAbsent) {
    EventLog log;
    MemorySettings settings(log);
    EXPECT_FALSE(settings.GetProfileInt("Settings", "PreviewPages"));
    // Starts with a digit but is not a number as a whole, so it must read like a missing entry and
    // not as 2.
    settings.SetRaw("Settings", "PreviewPages", "2x");
    EXPECT_FALSE(settings.GetProfileInt("Settings", "PreviewPages"));
    settings.WriteProfileInt("Settings", "PreviewPages", 2);
    EXPECT_EQ(settings.GetProfileInt("Settings", "PreviewPages"), 2);
}

} // namespace
} // namespace quorby
