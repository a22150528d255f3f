// The view's printing on service doubles: which commands it enables and hands on, when it refuses a job
// or a page, and that a printed page shows the recap's figures and changes nothing of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_print_support.h"

namespace quorby {
namespace {

using testing_print::PlayedView;

// A framework that records what the view asks of it and prepares as told.
class FakePrintFramework : public PrintFramework {
  public:
    // The page count goes into the log as it stands at the moment of the call, so a test can tell
    // that the view set it before it asked, not afterwards.
    bool DoPreparePrinting(View& view, PrintInfo& info) override {
        (void)view;
        calls.push_back("prepare max " + std::to_string(info.m_nMaxPage));
        return prepareResult;
    }
    // Both print commands arrive here and only `direct` tells them apart, hence the two different
    // log entries.
    void OnFilePrint(View& view, bool direct) override {
        (void)view;
        calls.push_back(direct ? "print direct" : "print");
    }
    void OnFilePrintPreview(View& view) override {
        (void)view;
        calls.push_back("preview");
    }

    std::vector<std::string> calls;
    // What the framework answers when asked to prepare; false plays the part of a dialog the user
    // cancelled.
    bool prepareResult = true;
};

class RecordingCmdUI : public CmdUI {
  public:
    void Enable(bool on) override { enabled = on; }
    // Starts as false, so a handler that claims a command but leaves out the call to Enable reads
    // as disabled.
    bool enabled = false;
};

struct PrintViewTest : ::testing::Test {
    PlayedView played;
    FakePrintFramework framework;

    // No repaint happens here. Each test calls Repaint itself when it needs a client size and a
    // date, and the refusal test relies on starting without them.
    PrintViewTest() { played.View().SetPrintFramework(&framework); }

    // Also expects the view to claim the command. For an id the view may not know, call
    // OnUpdateCommand directly, as the last lines of the first test do.
    bool Enabled(int id) {
        RecordingCmdUI ui;
        EXPECT_TRUE(played.View().OnUpdateCommand(id, ui));
        return ui.enabled;
    }

    // The page, drawn on a recording surface of the worked example's size.
    RecordingSurface PrintedPage(PrintInfo& info) {
        RecordingSurface s;
        s.SetLineHeight(10);
        // The caller's info is filled in and handed on by reference, so a test can read from it
        // afterwards whether the view ended the job.
        info.m_rectDraw = {0, 0, 500, 700};
        played.View().OnPrint(s, info);
        return s;
    }
};

constexpr int PRINT_COMMANDS[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};

// Walks the states in order: the space bar leaves the instruction screen for the first showing,
// and one reshow tick leads on to STATE_ROUND_RESHOWN. Both round states must grey the commands
// out.
TEST_F(PrintViewTest, CommandsAreEnabledOnTheInstructionAndRecapScreensOnly) {
    played.Repaint();
    for (const int id : PRINT_COMMANDS) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    played.Space();
    ASSERT_EQ(played.View().GetState(), STATE_ROUND_SHOWN);
    for (const int id : PRINT_COMMANDS) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    played.View().OnTimer(ID_TIMER_RESHOW);
    ASSERT_EQ(played.View().GetState(), STATE_ROUND_RESHOWN);
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));

    RecordingCmdUI ui;
    EXPECT_FALSE(played.View().OnUpdateCommand(ID_APP_ABOUT, ui));
}

// Nothing is painted first, so handing a command on does not depend on a recorded client size.
// That condition belongs to OnPreparePrinting, which can still refuse the job later.
TEST_F(PrintViewTest, CommandsGoToTheFrameworkUnchanged) {
    for (const int id : PRINT_COMMANDS) {
        EXPECT_TRUE(played.View().OnCommand(id));
    }
    EXPECT_FALSE(played.View().OnCommand(ID_APP_ABOUT));
    EXPECT_EQ(framework.calls, (std::vector<std::string>{"print", "print direct", "preview"}));
}

TEST_F(PrintViewTest, PreparationSetsOnePageAndAsksTheFramework) {
    played.Repaint();
    PrintInfo info;
    EXPECT_TRUE(played.View().OnPreparePrinting(info));
    EXPECT_EQ(info.m_nMaxPage, 1);
    EXPECT_EQ(info.m_nMinPage, 1);
    framework.prepareResult = false; // a cancelled dialog
    // The same info goes in a second time: the view asks again and passes the framework's refusal
    // on as its own result.
    EXPECT_FALSE(played.View().OnPreparePrinting(info));
    EXPECT_EQ(framework.calls, (std::vector<std::string>{"prepare max 1", "prepare max 1"}));
}

TEST_F(PrintViewTest, RoundsAndAnUnpaintedScreenRefuseTheJobAndThePage) {
    // Before the first repaint the recorded width is 0: the job is refused after the page count is set.
    PrintInfo early;
    EXPECT_FALSE(played.View().OnPreparePrinting(early));
    EXPECT_EQ(early.m_nMaxPage, 1);
    EXPECT_TRUE(PrintedPage(early).Lines().empty());
    EXPECT_TRUE(early.m_bContinuePrinting);

    played.Repaint();
    played.Space();
    PrintInfo inRound;
    EXPECT_FALSE(played.View().OnPreparePrinting(inRound));
    // 0xFFFF is the value a new PrintInfo starts with. During a round the view refuses before it
    // touches the page count, unlike the unpainted case above, which leaves 1.
    EXPECT_EQ(inRound.m_nMaxPage, 0xFFFF); // set nothing
    EXPECT_TRUE(PrintedPage(inRound).Lines().empty());
    // A refused page leaves the flag true; only a page that was really drawn clears it, as the
    // results test checks.
    EXPECT_TRUE(inRound.m_bContinuePrinting);
    // Covers both refusals above: neither of them got as far as asking the framework.
    EXPECT_TRUE(framework.calls.empty());
}

TEST_F(PrintViewTest, ResultsPageShowsTheRecapFiguresAndLeavesTheGameAsItWas) {
    played.Repaint();
    played.PlayGames({7, 0, 100});
    // A copy, not a reference, so that the comparisons after printing are against the old figures.
    const ScoreRecord before = played.View().GetScoreRecord();

    PrintInfo info;
    const RecordingSurface page = PrintedPage(info);
    EXPECT_FALSE(info.m_bContinuePrinting);
    std::vector<std::string> cells;
    for (const SurfaceOp& op : page.OpsOfKind(SurfaceOpKind::DrawText)) {
        // Keeps just the figures of the table: the flags must match exactly, and on this 500 x 700
        // page with lines of 10 the tops from 83 down leave out the text above the rows.
        if (op.flags == (DT_CENTER | DT_VCENTER | DT_SINGLELINE) && op.rect.top >= 83) {
            cells.push_back(op.text);
        }
    }
    // Three rows of five cells, starting with the game's number, its score, the running total and
    // the rounded average. After game 2 the average is 7 / 2 = 3.5, shown as 4; after game 3 it is
    // 107 / 3 = 35.7, shown as 36.
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "7", "7", "7", "5", "2", "0", "7", "4", "3", "3", "100",
                                               "107", "36", "25"}));
    const std::string header = page.OpsOfKind(SurfaceOpKind::TextOut).front().text;
    EXPECT_EQ(header,
              "Quorby Version D611 - Run on: " + played.View().GetDate() + " - Below are your results: ");
    EXPECT_EQ(page.OpsOfKind(SurfaceOpKind::DrawText).back().text,
              played.View().GetHelp1() + played.View().GetHelp2());

    EXPECT_EQ(played.View().GetState(), STATE_RECAP);
    EXPECT_EQ(played.View().GetScoreRecord().m_nGames, before.m_nGames);
    EXPECT_EQ(played.View().GetScoreRecord().m_aGameScore, before.m_aGameScore);
    EXPECT_EQ(played.View().GetScoreRecord().m_aTotalScore, before.m_aTotalScore);
    // The space bar still begins the next game.
    played.Space();
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
    // Three games were played, yet the count is 4: it goes up when the recap is left, before the
    // new game has any score.
    EXPECT_EQ(played.View().GetScoreRecord().m_nGames, 4);
}

TEST_F(PrintViewTest, HeaderKeepsTheDateOfTheLastRepaint) {
    played.Doubles().clock.SetLocalNow(LocalTime{2026, 12, 31, 23, 59, 58});
    played.Repaint();
    const std::string date = played.View().GetDate();
    // The clock moves into the next year without another repaint. The page must still carry the
    // date the view recorded, not ask the clock again.
    played.Doubles().clock.SetLocalNow(LocalTime{2027, 1, 1, 0, 0, 1});
    PrintInfo info;
    const RecordingSurface page = PrintedPage(info);
    EXPECT_EQ(page.OpsOfKind(SurfaceOpKind::TextOut).front().text, "Quorby Version D611 - Run on: " + date);
}

} // namespace
} // namespace quorby
