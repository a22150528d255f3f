// The print and preview commands on a recording back end: the order of preparation, dialog, printer,
// job and pages for each command and each way it can end; the busy guard; the page loop's span and
// continue rule; the preview's page count and its Print button; the preview's place in the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/FramePreview.h"
#include "platform/framework/PrintMessages.h"
#include "platform/testing/RecordingPrintFlow.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

// Lines: view prepare [refused]; view begin; view print <page> [preview]; view end.
class PrintingView final : public View {
  public:
    explicit PrintingView(EventLog& log) : m_log(log) {}

    bool refuses = false;
    // When false, the view agrees to print without calling DoPreparePrinting, so no dialog runs
    // and the flow falls back to the default printer, as one row of the command table expects.
    bool asksFramework = true;
    int maxPage = 1;
    // True by default, so a job ends with its first page whatever maxPage says. Tests that want
    // more pages must switch it off.
    bool clearsContinue = true;
    // Runs inside the first page: a second command that arrives while the job runs.
    std::function<void()> duringPrint;

    void OnDraw(Surface&) override {}
    // The line is logged before any decision, so each command that reaches the view leaves exactly
    // one "view prepare" line, refused or not. A refusal returns before the page count is set and
    // before the framework is asked, which is why no dialog or printer line follows it.
    bool OnPreparePrinting(PrintInfo& info) override {
        m_log.Add(refuses ? "view prepare refused" : "view prepare");
        if (refuses) {
            return false;
        }
        info.SetMaxPage(maxPage);
        return !asksFramework || DoPreparePrinting(info);
    }
    void OnBeginPrinting(Surface&, PrintInfo&) override { m_log.Add("view begin"); }
    void OnPrint(Surface& s, PrintInfo& info) override {
        m_log.Add("view print " + std::to_string(info.m_nCurPage) + (info.m_bPreview ? " preview" : ""));
        // Fixed text at a fixed point, so that the preview test can compare the device's whole
        // recording with this one line.
        s.TextOut(0, 0, "page");
        if (clearsContinue) {
            info.m_bContinuePrinting = false;
        }
        if (duringPrint) {
            // The exchange empties the member before the call, so a nested command that did reach
            // this method would not run the callback a second time. The callable itself lives on
            // in the returned temporary until the call is over.
            std::exchange(duringPrint, nullptr)();
        }
    }
    void OnEndPrinting(Surface&, PrintInfo&) override { m_log.Add("view end"); }

    // With direct set the command takes the default printer and shows no dialog; without it the
    // dialog chooses the printer.
    void Print(bool direct) { OnFilePrint(direct); }
    void Preview() { OnFilePrintPreview(); }

  private:
    EventLog& m_log;
};

// A view on the print flow of a recording back end.
struct PrintBench {
    // Must stay the first member: flow and view are built from its log and shell, and members are
    // destroyed in reverse order, so the log outlives both users.
    ServiceDoubles doubles;
    RecordingPrintFlow flow{doubles.log, doubles.shell};
    PrintingView view{doubles.log};

    // The view gets a pointer to flow, which is declared before it and therefore outlives it.
    PrintBench() { view.SetPrintFramework(&flow); }
    // Keeps only the lines about printing, in their logged order, so lines of other services
    // cannot upset an exact comparison.
    Lines Log() const {
        return doubles.log.WithAnyPrefix(
            {"view", "print", "printer", "job", "page", "preview", "appmessagebox", "warn"});
    }
};

// Inheriting the bench lets a test name view, flow and doubles directly. The tests that walk a
// table build their own PrintBench for each row instead.
struct PrintFlowTest : ::testing::Test, PrintBench {};

// The messages that name the printer or its file go to the shell as UTF-8.
const std::string FAILED_BOX = "warn " + QuoteText(std::string(PRINT_FAILED_TEXT) + "Test Printer.");
// Holds no printer name, and is expected as an application message box where the two boxes that
// name the printer are expected as warnings.
const std::string NO_PRINTER_BOX = "appmessagebox " + QuoteText(NO_PRINTER_TEXT);
// The printer's name ends this text, while the failure text puts a full stop after it; the
// comparison is exact, so the difference matters.
const std::string STAND_IN_BOX = "warn " + QuoteText(std::string(PRINT_SAVED_AS_PDF_TEXT) + "Test Printer");

// Compares the full filtered log of each command with a list, so a missing, extra or misplaced
// step fails the row.
TEST_F(PrintFlowTest, EachCommandRunsItsStepsInOrderAndEndsAsItMust) {
    enum class Command { Print, Direct, Preview };
    struct Case {
        const char* name;
        Command command;
        std::function<void(PrintBench&)> setUp;
        Lines expected;
    };
    // The seven lines of a successful one-page job, shared by the rows below. The view begins only
    // after the job has started and ends before the job does.
    const Lines page = {"job start", "view begin", "page start 1", "view print 1",
                        "page end",  "view end",   "job end"};
    // Joins the steps before the job, the job's own lines and the steps after it. The head is
    // taken by value and grown, so the "print" row gets 2 + 7 + 1 = 10 lines and the shared page
    // list stays as it is.
    const auto with = [](Lines head, const Lines& tail, Lines after = {}) {
        head.insert(head.end(), tail.begin(), tail.end());
        head.insert(head.end(), after.begin(), after.end());
        return head;
    };
    const Case cases[] = {
        {"print", Command::Print, nullptr, with({"view prepare", "print dialog"}, page, {"printer release"})},
        {"print cancelled",
         Command::Print,
         [](auto& t) { t.flow.dialogPrints = false; },
         {"view prepare", "print dialog cancelled"}},
        {"print refused", Command::Print, [](auto& t) { t.view.refuses = true; }, {"view prepare refused"}},
        {"direct", Command::Direct, nullptr,
         with({"view prepare", "printer default"}, page, {"printer release"})},
        {"direct without a printer",
         Command::Direct,
         [](auto& t) { t.flow.hasDefaultPrinter = false; },
         {"view prepare", "printer none", NO_PRINTER_BOX}},
        {"direct to the stand-in file", Command::Direct, [](auto& t) { t.flow.standIn = true; },
         with({"view prepare", "printer default"}, page, {STAND_IN_BOX, "printer release"})},
        {"print to a file the user chose", Command::Print, [](auto& t) { t.flow.standIn = true; },
         with({"view prepare", "print dialog"}, page, {"printer release"})},
        {"a view that prepares on its own gets the default printer", Command::Print,
         [](auto& t) { t.view.asksFramework = false; },
         with({"view prepare", "printer default"}, page, {"printer release"})},
        {"job that cannot start",
         Command::Direct,
         [](auto& t) { t.flow.jobStarts = false; },
         {"view prepare", "printer default", "job start failed", FAILED_BOX, "printer release"}},
        {"printer failing at the end", Command::Direct, [](auto& t) { t.flow.jobEnds = false; },
         with({"view prepare", "printer default"}, page, {FAILED_BOX, "printer release"})},
        {"page that cannot start",
         Command::Direct,
         [](auto& t) { t.flow.Device().FailAtPage(1); },
         {"view prepare", "printer default", "job start", "view begin", "page start 1 failed", "view end",
          "job abort", FAILED_BOX, "printer release"}},
        {"preview",
         Command::Preview,
         nullptr,
         {"view prepare", "printer default", "preview open 1", "view begin", "page start 1",
          "view print 1 preview", "page end", "view end", "preview close 1", "printer release"}},
        {"preview without a printer shows the stand-in page",
         Command::Preview,
         [](auto& t) { t.flow.hasDefaultPrinter = false; },
         {"view prepare", "printer none", "preview open 1", "view begin", "page start 1",
          "view print 1 preview", "page end", "view end", "preview close 1"}},
        {"preview refused",
         Command::Preview,
         [](auto& t) { t.view.refuses = true; },
         {"view prepare refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench per row, used instead of the fixture's own, keeps flags and log lines of
        // one row out of the next.
        PrintBench t;
        // Rows that need no preparation pass nullptr, which makes an empty std::function; calling
        // that would throw.
        if (c.setUp) {
            c.setUp(t);
        }
        switch (c.command) {
        case Command::Print:
            t.view.Print(false);
            break;
        case Command::Direct:
            t.view.Print(true);
            break;
        case Command::Preview:
            t.view.Preview();
            break;
        }
        EXPECT_EQ(t.Log(), c.expected);
        // The busy guard has to be released on every ending in the table, refusals and failures
        // included, or later commands would be ignored.
        EXPECT_FALSE(t.flow.IsBusy());
    }
}

TEST_F(PrintFlowTest, ACommandArrivingWhileOneRunsDoesNothing) {
    // Both commands arrive from inside OnPrint, while the outer job is still on its page.
    view.duringPrint = [this] {
        view.Print(false);
        view.Preview();
    };
    view.Print(true);
    // One line means that the nested commands were stopped before they reached the view, because
    // even a refused preparation would have logged another.
    EXPECT_EQ(doubles.log.WithPrefix("view prepare").size(), 1U);
    EXPECT_EQ(doubles.log.WithPrefix("job start").size(), 1U);

    // A preview that stays open keeps the commands off until it closes.
    flow.previewDeferred = true;
    // With the deferred setting Preview returns while the preview is still open, so the following
    // lines can issue commands against it.
    view.Preview();
    ASSERT_TRUE(flow.PreviewShowing());
    EXPECT_TRUE(flow.IsBusy());
    // The size of the unfiltered log is kept, so a blocked command may not leave a line of any
    // kind.
    const std::size_t before = doubles.log.Size();
    view.Print(true);
    view.Preview();
    EXPECT_EQ(doubles.log.Size(), before);
    flow.ClosePreview();
    EXPECT_FALSE(flow.IsBusy());
    view.Print(true);
    // The job before the preview and the one after it make two; the print attempted while the
    // preview was open added none.
    EXPECT_EQ(doubles.log.WithPrefix("job start").size(), 2U);
}

TEST_F(PrintFlowTest, PrintButtonOfThePreviewRunsThePrintCommandAfterItClosed) {
    // The first value is the number of pages shown at the close, the second says that the Print
    // button ended the preview.
    flow.previewOutcome = {1, true};
    view.Preview();
    // The preview gives its printer back before the print command starts. That command then runs
    // from the beginning, with a new preparation and the dialog, and releases a printer of its
    // own.
    EXPECT_EQ(Log(), (Lines{"view prepare",    "printer default", "preview open 1",
                            "view begin",      "page start 1",    "view print 1 preview",
                            "page end",        "view end",        "preview close 1 print",
                            "printer release", "view prepare",    "print dialog",
                            "job start",       "view begin",      "page start 1",
                            "view print 1",    "page end",        "view end",
                            "job end",         "printer release"}));
}

// The job's pages run from the first to the last of the span while printing goes on: a view that
// clears the continue flag ends the job with its page, a job of unknown length prints its first page.
TEST_F(PrintFlowTest, PageLoopDrawsTheSpanWhilePrintingGoesOn) {
    struct Case {
        const char* name;
        int maxPage;
        bool clears;
        std::optional<PageSpan> chosen;
        Lines pages;
    };
    // A chosen span is cut to the job's length: pages 2 to 9 of a two-page job print page 2 alone.
    // With an unknown length one page is printed although the view leaves the continue flag set.
    const Case cases[] = {
        {"one page, cleared", 1, true, std::nullopt, {"view print 1"}},
        {"three pages", 3, false, std::nullopt, {"view print 1", "view print 2", "view print 3"}},
        {"three pages, the first cleared", 3, true, std::nullopt, {"view print 1"}},
        {"unknown length", PRINT_PAGES_UNKNOWN, false, std::nullopt, {"view print 1"}},
        {"pages 2 to 3 chosen", 4, false, PageSpan{2, 3}, {"view print 2", "view print 3"}},
        {"a range beyond the job", 2, false, PageSpan{2, 9}, {"view print 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintBench t;
        t.view.maxPage = c.maxPage;
        t.view.clearsContinue = c.clears;
        t.flow.dialogRange = c.chosen;
        // Runs the command that shows the dialog, because the chosen range is part of the dialog's
        // answer.
        t.view.Print(false);
        EXPECT_EQ(t.doubles.log.WithPrefix("view print"), c.pages);
        EXPECT_EQ(t.doubles.log.WithPrefix("page start").size(), c.pages.size());
        EXPECT_EQ(t.doubles.log.WithPrefix("page end").size(), c.pages.size());
        // Clearing the continue flag stops the page loop but still ends the job normally, and only
        // once.
        EXPECT_EQ(t.doubles.log.WithPrefix("job end").size(), 1U);
    }
}

TEST_F(PrintFlowTest, PreviewDrawsOnThePagesDrawingRectangle) {
    view.Preview();
    // An assertion, since the next line dereferences the pointer. The device can still be read
    // although the preview has already closed.
    ASSERT_NE(flow.PreviewDevice(), nullptr);
    EXPECT_EQ(flow.PreviewDevice()->Recorded().Lines(), Lines{"textout 0 0 \"page\""});
}

TEST(PreviewPages, StartFromTheStoredCountAndKeepOnlyAChangedOne) {
    struct Case {
        int stored;
        int slots;
        int shown;
        int kept;
    };
    // Only a stored 2 opens two pages; 0 and 7 open one. The stored value changes only if the
    // count at the close differs from the count at the opening: 7 opens as 1, closes as 1 and
    // stays 7, while 2 closed as 1 becomes 1.
    const Case cases[] = {
        {0, 1, 1, 0}, {0, 1, 2, 2}, {1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 2, 2}, {2, 2, 1, 1}, {7, 1, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " shown " + std::to_string(c.shown));
        EXPECT_EQ(PreviewSlotsFor(c.stored), c.slots);
        EXPECT_EQ(KeptPreviewPages(c.stored, c.shown), c.kept);

        ServiceDoubles doubles;
        RecordingPrintFlow flow{doubles.log, doubles.shell};
        PrintingView view{doubles.log};
        view.SetPrintFramework(&flow);
        flow.SetPreviewPages(c.stored);
        flow.previewOutcome = {c.shown, false};
        view.Preview();
        // The same row is run through a whole preview, to show that the flow uses the two helper
        // functions for the opening count and the count it keeps.
        EXPECT_EQ(doubles.log.WithPrefix("preview open"), Lines{"preview open " + std::to_string(c.slots)});
        EXPECT_EQ(flow.PreviewPages(), c.kept);
    }
}

// Lines: menu bar shown|hidden; pane shown|hidden.
class RecordingPreviewHost final : public PreviewHost {
  public:
    explicit RecordingPreviewHost(EventLog& log) : m_log(log) {}
    bool menuBar = true;
    bool IsMenuBarShown() const override { return menuBar; }
    // Remembers the state as well as logging it, so that FramePreview can ask for it before
    // opening and the test can check it after closing.
    void ShowMenuBar(bool shown) override {
        menuBar = shown;
        m_log.Add(shown ? "menu bar shown" : "menu bar hidden");
    }
    void ShowPreviewPane(bool shown) override { m_log.Add(shown ? "pane shown" : "pane hidden"); }

  private:
    EventLog& m_log;
};

TEST(FramePreview, TakesTheViewsPlaceAndGivesItBackAsItWas) {
    for (const bool menuBarBefore : {true, false}) {
        SCOPED_TRACE(menuBarBefore ? "with the menu bar" : "without the menu bar");
        EventLog log;
        RecordingPreviewHost host(log);
        host.menuBar = menuBarBefore;
        FramePreview preview(host);
        int closed = 0;
        // The answer false means that the request was not used up by a preview and still belongs
        // to the frame.
        EXPECT_FALSE(preview.TakeCloseRequest()) << "a close request without a preview ends the program";
        preview.Open([&] { ++closed; });
        EXPECT_TRUE(preview.IsOpen());
        EXPECT_FALSE(preview.FrameCommandsActive());
        EXPECT_FALSE(host.menuBar);
        // Answering true also closes the preview: the callback has run and the frame's commands
        // are active again when the call returns.
        EXPECT_TRUE(preview.TakeCloseRequest());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(host.menuBar, menuBarBefore);
        EXPECT_TRUE(preview.FrameCommandsActive());
        preview.Close(); // a second close: nothing
        EXPECT_EQ(closed, 1);
        // Without a menu bar beforehand "menu bar hidden" appears twice, once for the opening and
        // once for restoring the earlier state. The menu bar is restored before the pane is
        // hidden.
        EXPECT_EQ(log.Lines(), (Lines{"pane shown", "menu bar hidden",
                                      menuBarBefore ? "menu bar shown" : "menu bar hidden", "pane hidden"}));
    }
}

} // namespace
} // namespace quorby
