/*
 * Drives the view through its event handlers on service doubles and judges it by what they record:
 * the shared event log, the surfaces it opens, the caption, and the state of its game flow. A
 * repaint comes before any check of layout or fonts, since building the view leaves both unset.
 * Space then starts a round, ticks move it on and a click answers it. The repaint draws on the
 * surface it is handed, while a round's showing and the recap go on surfaces opened from the
 * window, so the tests look in both places. Clients below the minimum size either stop the program
 * or make the view wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientFit.h"
#include "app/QuorbyView.h"
#include "platform/testing/ServiceDoubles.h"
#include "ui/CaptionText.h"
#include "ui/InstructionTexts.h"
#include "ui/RecapTexts.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

struct ViewFixture : ::testing::Test {
    // Must stay above the services, which are initialised from its members; C++ initialises
    // members in declaration order.
    ServiceDoubles d;
    FlowServices services{d.random, d.clock, d.timer, d.sound, d.shell, d.window};

    // Repaints at the client size and returns what the repaint surface recorded.
    static RecordingSurface Repaint(CQuorbyView& view) {
        // No event log is passed, so callers read the drawing from the returned surface and the
        // services' calls from the fixture's log.
        RecordingSurface s(nullptr);
        view.OnDraw(s);
        return s;
    }
    Lines LogLinesWith(std::string_view prefix) const { return d.log.WithPrefix(prefix); }
    // Expects the instruction screen. Nobody clicks, so every round runs out after
    // SHOWINGS_PER_ROUND ticks and the product of the two constants ends exactly in the recap. The
    // closing ASSERT returns from this helper only; the calling test continues after a failure.
    void PlayToRecap(CQuorbyView& view) {
        view.OnKeyDown(VK_SPACE, 1, 0);
        for (int tick = 0; tick < ROUNDS_PER_GAME * SHOWINGS_PER_ROUND; ++tick) {
            view.OnTimer(ID_TIMER_RESHOW);
        }
        ASSERT_EQ(view.GetState(), STATE_RECAP);
    }
};

// Brushes and help texts exist from construction, but fonts and layout depend on the client size
// and wait for the first repaint.
TEST_F(ViewFixture, BuildingTheViewPreparesTheFirstGameAndDrawsNothing) {
    CQuorbyView view(services);
    EXPECT_EQ(view.GetState(), STATE_INSTRUCTIONS);
    EXPECT_EQ(view.GetScoreRecord().m_nGames, 1);
    EXPECT_NE(view.GetPalette().m_brBlack, nullptr);
    EXPECT_EQ(view.GetPalette().m_fontHelp, nullptr);
    EXPECT_FALSE(view.GetHelp1().empty());
    EXPECT_TRUE(view.GetHelp2().starts_with("\n\n"));
    EXPECT_EQ(view.GetLayout().m_rcClient, Rect{});
    EXPECT_EQ(d.window.OpenCount(), 0);
    EXPECT_TRUE(LogLinesWith("caption").empty());
}

TEST_F(ViewFixture, RepaintSetsTheCaptionThenDrawsTheInstructionScreen) {
    CQuorbyView view(services);
    const RecordingSurface s = Repaint(view);
    EXPECT_EQ(view.GetDate(), "3/7/26 9:05:03");
    EXPECT_EQ(view.GetCaption(), std::string(CAPTION_PREFIX) + "3/7/26 9:05:03 -- Version D611");
    EXPECT_EQ(d.window.Caption(), view.GetCaption());
    EXPECT_EQ(view.GetLayout().m_rcPlayArea, (Rect{102, 53, 977, 667}));
    ASSERT_FALSE(s.Lines().empty());
    EXPECT_EQ(s.Lines().front(), "select pen 0x00BED2FF 1");
    EXPECT_EQ(s.Texts().back(), INSTRUCTIONS_PROMPT);
    EXPECT_EQ(s.OpsOfKind(SurfaceOpKind::SelectFont).front().state.FontHeight(), 21);
    EXPECT_EQ(d.window.OpenCount(), 0);

    // The caption shows the time of the last repaint, or none when the clock cannot give it.
    d.clock.SetLocalNow(std::nullopt);
    // The surface is dropped here: only the caption and the date matter. An unreadable clock
    // empties the date instead of leaving the previous one.
    Repaint(view);
    EXPECT_EQ(d.window.Caption(), std::string(CAPTION_PREFIX) + " -- Version D611");
    EXPECT_EQ(view.GetDate(), "");
}

TEST_F(ViewFixture, FontHeightsAtThreeSizes) {
    struct Case {
        int W, H, help, number;
    };
    // The expected heights match integer divisions of the client height: for help 742 / 34 = 21,
    // 540 / 34 = 15 and 984 / 34 = 28, for numbers 742 / 20 = 37, 540 / 20 = 27 and 984 / 20 = 49.
    for (const Case& c : {Case{1024, 742, 21, 37}, Case{780, 540, 15, 27}, Case{1280, 984, 28, 49}}) {
        d.window.SetClientRect({0, 0, c.W, c.H});
        CQuorbyView view(services);
        Repaint(view);
        EXPECT_EQ(view.GetHelpFontHeight(), c.help) << c.H;
        EXPECT_EQ(view.GetNumberFontHeight(), c.number) << c.H;
        EXPECT_EQ(view.GetPalette().m_fontValue->GetSpec().height, view.GetLayout().m_rcClient.Height() / 12);
    }
}

// Below 780 x 540: the message, then the timer stopped, then a failing exit status; nothing is drawn.
TEST_F(ViewFixture, TooSmallClientStopsTheProgramAfterSettingTheCaption) {
    // Either side alone is enough to stop: 779 and 539 are each one short of the minimum, and a
    // height of 2000 does not make up for a width of 779.
    for (const Rect& client :
         {Rect{0, 0, 779, 742}, Rect{0, 0, 1024, 539}, Rect{0, 0, 779, 2000}, Rect{0, 0, 200, 100}}) {
        SCOPED_TRACE(client.right);
        // Fresh doubles for each client, since the exit code, the log and the opened surfaces
        // would otherwise carry over from the previous stop.
        ServiceDoubles doubles;
        doubles.window.SetClientRect(client);
        CQuorbyView view(
            {doubles.random, doubles.clock, doubles.timer, doubles.sound, doubles.shell, doubles.window});
        const std::size_t from = doubles.log.Size();
        // A log of its own keeps drawing operations out of the services' log, which is compared
        // entry by entry below.
        EventLog repaintLog;
        RecordingSurface s(&repaintLog);
        view.OnDraw(s);
        const Lines expected = {
            "caption " + QuoteText(view.GetCaption()),
            "appmessagebox \"Program Abort: This game needs a minimum screen width of 800 and a minimum "
            "screen "
            "height of 600.\"",
            "timer kill 1",
            "exit 1",
        };
        EXPECT_EQ(doubles.log.Since(from), expected);
        EXPECT_TRUE(s.Lines().empty());
        EXPECT_EQ(doubles.window.OpenCount(), 0);
        EXPECT_EQ(doubles.shell.ExitCode(), FATAL_EXIT_CODE);
        // The client rectangle and font heights are worked out before the size check, so they are
        // set even here (539 / 34 = 15), while the play area and the fonts themselves are not.
        EXPECT_EQ(view.GetHelpFontHeight(), client.bottom / 34);
        EXPECT_EQ(view.GetLayout().m_rcClient, client);
        EXPECT_EQ(view.GetLayout().m_rcPlayArea, Rect{});
        EXPECT_EQ(view.GetPalette().m_fontHelp, nullptr);

        // What the message box's modal loop lets through afterwards stops nothing twice and plays nothing.
        const std::size_t afterStop = doubles.log.Size();
        view.OnDraw(s);
        view.OnKeyDown(VK_SPACE, 1, 0);
        view.OnTimer(ID_TIMER_RESHOW);
        EXPECT_EQ(doubles.log.Since(afterStop), Lines{});
        EXPECT_EQ(view.GetState(), STATE_INSTRUCTIONS);
    }
}

// The stop is for a screen that cannot give the minimum; a client the window manager made smaller while
// the screen could hold the full one only waits.
TEST(ClientFitTest, StopsOnlyWhenTheFullClientIsTooSmall) {
    struct Case {
        Size client;
        Size full;
        ClientFit fit;
    };
    // The client is judged first and the full size only when the client fails. 780 x 540 itself
    // still fits; a client of 779 x 950 is one column short, but a full size of exactly 780 x 540
    // makes it a wait and not a stop.
    const Case cases[] = {
        {{780, 540}, {780, 540}, ClientFit::Fits},
        {{1280, 950}, {700, 500}, ClientFit::Fits}, // a full size that is wrong never stops a usable client
        {{700, 500}, {1280, 950}, ClientFit::Shrunk},
        {{779, 950}, {780, 540}, ClientFit::Shrunk},
        {{0, 0}, {1280, 950}, ClientFit::Shrunk},
        {{700, 500}, {700, 500}, ClientFit::ScreenTooSmall},
        {{700, 500}, {779, 2000}, ClientFit::ScreenTooSmall},
        {{1280, 539}, {1280, 539}, ClientFit::ScreenTooSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.cx) + "x" + std::to_string(c.client.cy) + " of " +
                     std::to_string(c.full.cx) + "x" + std::to_string(c.full.cy));
        EXPECT_EQ(FitOfClient(c.client, c.full), c.fit);
    }
}

// A round in progress when a quick-tile key halves the window: the repaint shows the board's background
// only, the ticks go on without drawing, keys and clicks wait, and the full size brings the board back.
TEST_F(ViewFixture, AClientShrunkByTheWindowManagerWaitsForItsSizeAndKeepsTheGame) {
    const Rect full{0, 0, 1024, 742};
    CQuorbyView view(services);
    Repaint(view);
    view.OnKeyDown(VK_SPACE, 1, 0);
    const GameFlow& flow = view.GetFlow();
    const Rect target = view.GetLayout().m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()];
    // A copy, so that the comparison after the shrunken repaint would show any change to the
    // view's own layout.
    const ScreenLayout before = view.GetLayout();

    d.window.SetClientRect(Rect{0, 0, 700, 500});
    // The full size stays above the minimum, which is what makes 700 x 500 a wait; were it also
    // 700 x 500, the repaint would stop the program.
    d.window.SetFullClientSize(Size{full.Width(), full.Height()});
    const std::size_t from = d.log.Size();
    const RecordingSurface s = Repaint(view);
    EXPECT_EQ(s.Lines(),
              (Lines{"select pen 0x00FFE4FF 1", "select brush 0x00FFE4FF", "rectangle 0 0 700 500"}))
        << "the board's background over the present client";
    // Counted after the repaint, so a surface opened by the tick, the key or the click would show.
    const int opened = d.window.OpenCount();
    view.OnTimer(ID_TIMER_RESHOW);
    view.OnKeyDown(VK_SPACE, 1, 0);
    view.OnLButtonDown(0, {(target.left + target.right) / 2, (target.top + target.bottom) / 2});
    EXPECT_EQ(d.window.OpenCount(), opened) << "the tick drew nothing";
    EXPECT_TRUE(d.log.WithPrefix("appmessagebox").empty());
    EXPECT_FALSE(d.shell.ExitCode().has_value());
    EXPECT_EQ(d.log.Since(from).back(), "timer set 1 4000") << "the round goes on";
    EXPECT_EQ(view.GetState(), STATE_ROUND_RESHOWN);
    // The first showing is worth 7 points and the tick took one, although nothing was drawn.
    EXPECT_EQ(flow.GetPoints(), 6);
    EXPECT_EQ(flow.GetScore(), 0) << "the click on a cell nobody sees";
    EXPECT_EQ(view.GetLayout().m_rcPlayArea, before.m_rcPlayArea) << "the last repaint's layout stays";

    d.window.SetClientRect(full);
    const RecordingSurface back = Repaint(view);
    EXPECT_EQ(back.Lines().back(), "rectangle 102 53 977 667") << "the board again";
    EXPECT_GT(d.window.OpenCount(), opened) << "and the showing drawn on it";
    const Rect now = view.GetLayout().m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()];
    view.OnLButtonDown(0, {(now.left + now.right) / 2, (now.top + now.bottom) / 2});
    // The click earns the 6 points left after the tick; the repaint that restored the board
    // neither gave a point back nor took one.
    EXPECT_EQ(flow.GetScore(), 6);
}

TEST_F(ViewFixture, RepaintsKeepFiveFontsAndLaterGamesMakeNoBrushesOrPens) {
    // Stands before the view so that the brushes and pens made during construction are counted.
    const DrawingObjectCensus census;
    CQuorbyView view(services);
    Repaint(view);
    Repaint(view);
    // The second repaint replaces the fonts of the first; if it kept them as well, more than five
    // would be live.
    EXPECT_EQ(census.Fonts().live, 5);

    PlayToRecap(view);
    view.OnKeyDown(VK_SPACE, 1, 0);
    ASSERT_EQ(view.GetState(), STATE_INSTRUCTIONS);
    EXPECT_EQ(view.GetScoreRecord().m_nGames, 2);
    // Compares objects created, not live ones, so a brush made and freed again during the game or
    // when the next one is prepared would still be noticed.
    EXPECT_EQ(census.Brushes().created, 4);
    EXPECT_EQ(census.Pens().created, 4);
}

// A repaint during a round's first showing redraws the board on its own surface, then the showing on a
// fresh one, restarts the showing's timer and plays no cue.
TEST_F(ViewFixture, RepaintInTheFirstShowingRedrawsAndRestartsTheTimer) {
    CQuorbyView view(services);
    Repaint(view);
    view.OnKeyDown(VK_SPACE, 1, 0);
    ASSERT_EQ(view.GetState(), STATE_ROUND_SHOWN);
    const std::size_t from = d.log.Size();
    const RecordingSurface s = Repaint(view);
    EXPECT_EQ(s.Lines().front(), "select pen 0x00FFE4FF 1");
    // The board's rectangle is the last operation on the repaint's own surface, so nothing of the
    // showing was drawn there.
    EXPECT_EQ(s.Lines().back(), "rectangle 102 53 977 667");
    const Lines after = d.log.Since(from);
    EXPECT_EQ(after.front().rfind("caption", 0), 0u);
    // Searches the whole log, not just the part since the repaint: the one cue found is from the
    // start of the round.
    EXPECT_EQ(d.log.WithPrefix("sound").size(), 1u) << "only round 1's own cue";
    EXPECT_EQ(after.back(), "timer set 1 4000");
    EXPECT_EQ(view.GetFlow().GetPoints(), 7);
}

TEST_F(ViewFixture, EventsReachTheFlow) {
    CQuorbyView view(services);
    Repaint(view);
    view.OnKeyDown('A', 1, 0);
    EXPECT_EQ(view.GetState(), STATE_INSTRUCTIONS);
    view.OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(view.GetState(), STATE_ROUND_SHOWN);
    view.OnTimer(ID_TIMER_RESHOW);
    EXPECT_EQ(view.GetState(), STATE_ROUND_RESHOWN);
    const GameFlow& flow = view.GetFlow();
    // A reference is enough here because no repaint comes between taking it and the click.
    const Rect& target = view.GetLayout().m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()];
    view.OnLButtonDown(0, {(target.left + target.right) / 2, (target.top + target.bottom) / 2});
    EXPECT_EQ(flow.GetScore(), 6);
    // Rounds count from 0, so 1 means that the correct click has moved the game to its second
    // round.
    EXPECT_EQ(flow.GetRound(), 1);
}

TEST_F(ViewFixture, RepaintOfTheRecapDrawsOnAFreshSurface) {
    CQuorbyView view(services);
    Repaint(view);
    PlayToRecap(view);
    const int opened = d.window.OpenCount();
    const RecordingSurface s = Repaint(view);
    EXPECT_TRUE(s.Lines().empty());
    ASSERT_EQ(d.window.OpenCount(), opened + 1);
    // The newest surface is the one this repaint opened, as the count above has just confirmed;
    // earlier ones hold the rounds' drawing.
    const RecordingSurface& recap = *d.window.Surfaces().back();
    EXPECT_EQ(recap.Lines().front(), "select pen 0x00B4F0FF 1");
    EXPECT_EQ(recap.Texts().back(), RECAP_PROMPT_MORE_GAMES);
}

} // namespace
} // namespace quorby
