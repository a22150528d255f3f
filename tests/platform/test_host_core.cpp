// The shared host on recording back-end windows: the start-up's order from document to first paint, the
// failures of each step, the route it wires, the preview page count it keeps, and its orderly end.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/framework/FrameworkTexts.h"
#include "platform/framework/HostCore.h"
#include "platform/testing/DocumentDoubles.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

// Seven fields divided by line feeds. The fourth and fifth, the filter's name and its extension,
// come back in the filter line that the first test expects during start-up.
constexpr std::string_view DOC_STRING =
    "Quorby\n\nQuorby\nQuorby Files (*.qrb)\n.qrb\nQuorby.Document\nQuorby Document";

// Only its preview page count is looked at.
class PrintFrameworkDouble final : public PreviewPrintFramework {
  public:
    bool DoPreparePrinting(View&, PrintInfo&) override { return false; }
    void OnFilePrint(View&, bool) override {}
    void OnFilePrintPreview(View&) override {}
};

// Lines: settings store "<key>"; filter "<name>" "<ext>"; frame create 0x<style>; frame view set|none;
// print framework; show; close; title "<text>"; invalidate.
class RecordingHostWindows final : public HostWindows {
  public:
    explicit RecordingHostWindows(ServiceDoubles& doubles) : m_doubles(doubles), m_log(doubles.log) {}

    // Read at the moment CreateFrame runs, so a test can change it between two hosts that share
    // this object.
    bool frameFails = false;
    // Held by value and handed out by reference: it outlives the hosts the tests make, and a test
    // can set a page count here behind the host's back.
    PrintFrameworkDouble print;

    // The store forwards to the doubles' one, which the test can read after the host let it go.
    std::unique_ptr<Settings> CreateSettings(std::string_view key) override {
        m_log.Add("settings store " + QuoteText(key));
        // A new forwarder per call, owned by the caller. The stored values stay in
        // m_doubles.settings, so they survive the forwarder's destruction.
        return std::make_unique<ForwardingSettings>(m_doubles.settings);
    }
    void SetFileFilter(std::string_view name, std::string_view extension) override {
        m_log.Add("filter " + QuoteText(name) + " " + QuoteText(extension));
    }
    std::optional<FrameView> CreateFrame(const DocTemplate&, std::uint32_t style) override {
        // Room enough: "0x", eight digits and the terminator take 11 of the 16 bytes.
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(style));
        // Logged before the failure returns, so that a refused window still leaves its line and a
        // test can tell it from a step never reached.
        m_log.Add(std::string("frame create ") + text + (frameFails ? " failed" : ""));
        if (frameFails) {
            return std::nullopt;
        }
        return FrameView{m_doubles.window, m_doubles.timer, m_doubles.sound};
    }
    void SetFrameView(View* view) override {
        // Null takes the view off the window. CloseDown is expected to leave exactly this "frame
        // view none" line.
        m_log.Add(view != nullptr ? "frame view set" : "frame view none");
    }
    PreviewPrintFramework& CreatePrintFramework() override {
        m_log.Add("print framework");
        return print;
    }
    void ShowFrame() override { m_log.Add("show"); }
    void CloseFrame() override { m_log.Add("close"); }
    // Answers OK without a log line, so a dialog run through here would not show in an expected
    // log.
    int RunDialog(const DialogTemplate&) override { return IDOK; }
    void SetTitle(std::string_view title) override { m_log.Add("title " + QuoteText(title)); }
    void InvalidateView() override { m_log.Add("invalidate"); }

  private:
    class ForwardingSettings final : public Settings {
      public:
        explicit ForwardingSettings(Settings& target) : m_target(target) {}
        // The forwarder writes no line of its own. The "settings get" line in the start-up log
        // comes from the store behind it.
        std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) override {
            return m_target.GetProfileInt(section, entry);
        }
        void WriteProfileInt(std::string_view section, std::string_view entry, int value) override {
            m_target.WriteProfileInt(section, entry, value);
        }

      private:
        Settings& m_target;
    };

    ServiceDoubles& m_doubles;
    EventLog& m_log;
};

// Lines: view create; view initial update; view run <id>. Handles ID_EDIT_COPY.
class LoggingView final : public View {
  public:
    // Logging in the constructor ties "view create" to the moment the template's factory runs,
    // which the expected order places after the frame window's creation.
    explicit LoggingView(EventLog& log) : m_log(log) { m_log.Add("view create"); }
    void OnDraw(Surface&) override {}
    void OnInitialUpdate() override { m_log.Add("view initial update"); }
    bool OnCommand(int id) override {
        if (id != ID_EDIT_COPY) {
            // False passes the command on: ID_APP_EXIT is refused here and so can reach the
            // framework, which closes the frame.
            return false;
        }
        m_log.Add("view run " + std::to_string(id));
        return true;
    }
    // Must name the same id as OnCommand, or the router would report a command as enabled that the
    // view then refuses. The CmdUI is left untouched, so the answer rests on the return value
    // alone.
    bool OnUpdateCommand(int id, CmdUI&) override { return id == ID_EDIT_COPY; }

  private:
    EventLog& m_log;
};

// Lines: document new [failed].
class NewDocument final : public Document {
  public:
    NewDocument(EventLog& log, bool succeeds) : m_log(log), m_succeeds(succeeds) {}
    // The flag alone decides the result and the base class is not called. The line is written in
    // both outcomes, so the log shows that the step was reached even when it fails.
    bool OnNewDocument() override {
        m_log.Add(m_succeeds ? "document new" : "document new failed");
        return m_succeeds;
    }

  private:
    EventLog& m_log;
    bool m_succeeds;
};

// Lines: frame precreate [refused]. Asks for a style of its own: the title then puts the application first.
class Frame final : public FrameWindow {
  public:
    Frame(EventLog& log, bool accepts) : m_log(log), m_accepts(accepts) {}
    bool PreCreateWindow(CreateStruct& cs) override {
        m_log.Add(m_accepts ? "frame precreate" : "frame precreate refused");
        // 0x00CF0000 | 0x00008000 gives the 0x00CF8000 that the expected "frame create" lines
        // show, which proves that the host passes on the style set here. The prefix-title style is
        // absent, hence "Quorby - Untitled" and not the reverse.
        cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
        return m_accepts;
    }

  private:
    EventLog& m_log;
    bool m_accepts;
};

// What the template does at each step; each can be made to fail.
struct Steps {
    // False leaves the template without a document factory, while documentMade = false gives it a
    // factory that returns null. The host has to cope with both.
    bool createDocument = true;
    bool documentMade = true;
    bool newDocument = true;
    bool frameMade = true;
    bool preCreate = true;
    bool viewMade = true;
};

// The application object's start-up as the game's one runs it.
class StartUpApp final : public App {
  public:
    StartUpApp(AppFramework& framework, EventLog& log, Steps steps)
        : App(framework), m_log(log), m_steps(steps) {}

    bool InitInstance() override {
        // The key comes before the load because the load reads from the store opened under that
        // key: the log has "settings store" first and "settings get" after it.
        Framework().SetRegistryKey("Local AppWizard-Generated Applications");
        Framework().LoadStdProfileSettings();
        DocTemplate t;
        t.resources = &m_resources;
        if (m_steps.createDocument) {
            // The factories capture this and read m_steps when they are called, so they may run
            // only while the application object lives.
            t.createDocument = [this]() -> std::unique_ptr<Document> {
                if (!m_steps.documentMade) {
                    return nullptr;
                }
                return std::make_unique<NewDocument>(m_log, m_steps.newDocument);
            };
        }
        t.createFrame = [this]() -> std::unique_ptr<FrameWindow> {
            if (!m_steps.frameMade) {
                return nullptr;
            }
            return std::make_unique<Frame>(m_log, m_steps.preCreate);
        };
        t.createView = [this](const ViewServices&) -> std::unique_ptr<View> {
            if (!m_steps.viewMade) {
                // With no view there is no constructor to log, so the factory writes the line
                // itself.
                m_log.Add("view create failed");
                return nullptr;
            }
            return std::make_unique<LoggingView>(m_log);
        };
        Framework().AddDocTemplate(std::move(t));
        CommandLineInfo info;
        Framework().ParseCommandLine(info);
        // A false result ends the start-up before ShowMainWindow, so a failed case has no "show"
        // line. Any message to the user has been given by then.
        if (!Framework().ProcessShellCommand(info)) {
            return false;
        }
        Framework().ShowMainWindow();
        return true;
    }

  private:
    EventLog& m_log;
    Steps m_steps;
    // A member and not a local of InitInstance, because the template keeps a pointer to it after
    // that method has returned.
    FrameResources m_resources{{}, {}, DOC_STRING, {}};
};

struct HostCoreTest : ::testing::Test {
    // Declared first because the windows, dialogs and files below are built from it. Members are
    // destroyed in reverse order, so it also goes last.
    ServiceDoubles doubles;
    RecordingHostWindows windows{doubles};
    ScriptedDocumentDialogs dialogs{doubles.log};
    MemoryDocumentFiles files{doubles.log};

    // Hosts made in turn share the fixture's doubles and their log, so a test that makes a second
    // one clears the log in between. The operands stand for the command line; none means a new,
    // empty document.
    std::unique_ptr<HostCore> MakeHost(std::vector<std::string> operands = {}) {
        return std::make_unique<HostCore>("Quorby", std::move(operands), windows, doubles.shell, files,
                                          dialogs);
    }
    // The log from the first frame step on, without the settings lines.
    Lines StartUpLines() const {
        Lines lines;
        for (const std::string& line : doubles.log.Lines()) {
            // rfind with position 0 can match only at the start of the line, so this is a prefix
            // test. "settings" covers both the "settings store" and the "settings get" lines.
            if (line.rfind("settings", 0) != 0 && line.rfind("filter", 0) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(HostCoreTest, StartUpCreatesDocumentFrameAndViewThenWiresTheRouteAndShows) {
    const std::unique_ptr<HostCore> host = MakeHost();
    StartUpApp app(*host, doubles.log, {});
    ASSERT_TRUE(host->Start(app));

    // The whole log is compared, settings lines included, so an extra, missing or swapped step
    // fails. The initial update follows the wiring of view, print framework and title, and the
    // frame is shown last.
    EXPECT_EQ(doubles.log.Lines(), (Lines{
                                       "settings store \"Local AppWizard-Generated Applications\"",
                                       "settings get Settings PreviewPages",
                                       "filter \"Quorby Files (*.qrb)\" \".qrb\"",
                                       "document new",
                                       "frame precreate",
                                       "frame create 0x00CF8000",
                                       "view create",
                                       "frame view set",
                                       "print framework",
                                       "title \"Quorby - Untitled\"",
                                       "view initial update",
                                       "invalidate",
                                       "show",
                                   }));
    EXPECT_EQ(host->Documents().Title(), "Untitled");

    // The route: the view first, then the document commands, then the framework's exit.
    doubles.log.Clear();
    EXPECT_TRUE(host->Router().IsCommandEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(host->Router().IsCommandEnabled(ID_FILE_NEW));
    // A command that nothing on the route claims counts as disabled.
    EXPECT_FALSE(host->Router().IsCommandEnabled(ID_NEXT_PANE));
    host->Router().RunCommand(ID_EDIT_COPY);
    host->Router().RunCommand(ID_APP_EXIT);
    // 57634 is ID_EDIT_COPY in decimal, logged by the view. "close" comes from CloseFrame, so the
    // exit command passed the view and the document commands to reach the framework.
    EXPECT_EQ(doubles.log.Lines(), (Lines{"view run 57634", "close"}));

    // The orderly end: the route goes, and the view leaves its window before it is destroyed.
    doubles.log.Clear();
    host->CloseDown();
    EXPECT_EQ(doubles.log.Lines(), (Lines{"frame view none"}));
    // The host drops its view as well as taking it off the window, and the router no longer offers
    // even the document commands.
    EXPECT_EQ(host->GetView(), nullptr);
    EXPECT_FALSE(host->Router().IsCommandEnabled(ID_FILE_NEW));
}

TEST_F(HostCoreTest, EachFailedStepEndsTheStartUpWithTheEmptyDocumentMessage) {
    const std::string failed = "appmessagebox " + QuoteText(FAILED_EMPTY_DOC_TEXT);
    struct Case {
        const char* name;
        Steps steps;
        // Kept apart from the steps because the window is made by the back end, not by one of the
        // template's factories.
        bool frameFails;
        Lines log;
    };
    // Each log shows how far the start-up came. The first three cases hold the message alone:
    // document and frame objects are both made before the document is emptied, so a missing frame
    // leaves no "document new" line.
    const std::vector<Case> cases{
        {"no document factory", {.createDocument = false}, false, {failed}},
        {"no document", {.documentMade = false}, false, {failed}},
        {"no frame", {.frameMade = false}, false, {failed}},
        {"document not emptied", {.newDocument = false}, false, {"document new failed", failed}},
        {"frame refused", {.preCreate = false}, false, {"document new", "frame precreate refused", failed}},
        {"frame window",
         {},
         true,
         {"document new", "frame precreate", "frame create 0x00CF8000 failed", failed}},
        {"no view",
         {.viewMade = false},
         false,
         {"document new", "frame precreate", "frame create 0x00CF8000", "view create failed", failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so without this the lines of the earlier cases
        // would be compared too.
        doubles.log.Clear();
        windows.frameFails = c.frameFails;
        const std::unique_ptr<HostCore> host = MakeHost();
        StartUpApp app(*host, doubles.log, c.steps);
        EXPECT_FALSE(host->Start(app));
        EXPECT_EQ(StartUpLines(), c.log);
        EXPECT_EQ(host->GetView(), nullptr);
        EXPECT_FALSE(host->Router().IsCommandEnabled(ID_FILE_NEW)); // no route without a whole start-up
    }
}

TEST_F(HostCoreTest, AFileOnTheCommandLineIsCheckedBeforeAnyWindowAndNamesTheDocument) {
    // The content is empty; what counts is that the path exists, unlike "/games/missing.qrb"
    // below.
    files.files["/games/round.qrb"] = "";
    {
        const std::unique_ptr<HostCore> host = MakeHost({"/games/missing.qrb"});
        StartUpApp app(*host, doubles.log, {});
        EXPECT_FALSE(host->Start(app));
        const Lines lines = StartUpLines();
        // ASSERT and not EXPECT, since the next line reads lines[0].
        ASSERT_EQ(lines.size(), 1u); // the problem is told, and nothing is created
        EXPECT_EQ(lines[0].rfind("warn \"Cannot open the file", 0), 0u) << lines[0];
    }
    doubles.log.Clear();
    const std::unique_ptr<HostCore> host = MakeHost({"/games/round.qrb"});
    StartUpApp app(*host, doubles.log, {});
    ASSERT_TRUE(host->Start(app));
    EXPECT_EQ(host->Documents().Path(), "/games/round.qrb");
    // The same ten steps as for an empty start, "document new" included. Only the title differs:
    // it takes the file's name without its folder.
    EXPECT_EQ(StartUpLines(),
              (Lines{"document new", "frame precreate", "frame create 0x00CF8000", "view create",
                     "frame view set", "print framework", "title \"Quorby - round.qrb\"",
                     "view initial update", "invalidate", "show"}));
}

TEST_F(HostCoreTest, ThePrintFrameworkKeepsThePreviewPageCountWhileTheFrameLives) {
    // Set before Start, because the count is read while the settings load and handed to the print
    // framework once that exists.
    doubles.settings.SetRaw(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY, "2");
    const std::unique_ptr<HostCore> host = MakeHost();
    EXPECT_EQ(host->GetPreviewPages(), 0); // nothing read yet
    StartUpApp app(*host, doubles.log, {});
    ASSERT_TRUE(host->Start(app));
    EXPECT_EQ(windows.print.PreviewPages(), 2);

    windows.print.SetPreviewPages(1); // the user's choice in the preview
    // The host asks the living framework and not a copy from the start-up; otherwise a choice made
    // in the preview would be lost at the save.
    EXPECT_EQ(host->GetPreviewPages(), 1);
    host->SetPreviewPages(2);
    EXPECT_EQ(windows.print.PreviewPages(), 2);
    windows.print.SetPreviewPages(7); // a count the setting cannot hold is not kept
    // 7 reads as 0, the same answer as before anything was loaded.
    EXPECT_EQ(host->GetPreviewPages(), 0);

    windows.print.SetPreviewPages(1);
    host->SaveStdProfileSettings();
    // The store still held "2" from the start of the test, so "1" proves that the save took the
    // framework's present count.
    EXPECT_EQ(doubles.settings.Raw(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY), "1");
}

} // namespace
} // namespace quorby
