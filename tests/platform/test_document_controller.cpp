// The document commands against scripted dialogs and a file system in memory: what each dialog proposes,
// which files are written, what the user is told and what the frame's title becomes; and the start-up
// command and document string they are set up from.
#include <gtest/gtest.h>

#include "platform/framework/CommandLine.h"
#include "platform/framework/DocString.h"
#include "platform/framework/DocumentController.h"
#include "platform/testing/DocumentDoubles.h"

namespace quorby {
namespace {

using Lines = std::vector<std::string>;

const std::string kKeep = "/home/p/keep.txt";
// A save in these tests leaves its file empty, so finding these contents unchanged proves that
// nothing was written there.
const std::string kKeepContents = "13 bytes here";

// The controller on its doubles, the document opened or new.
struct Rig {
    // Declared first because members are built in this order: each double takes the log, and the
    // controller takes the files and the dialogs. One shared log lets a test check the order of
    // events across all of them.
    EventLog log;
    ScriptedDocumentDialogs dialogs{log};
    MemoryDocumentFiles files{log};
    RecordingDocumentFrame frame{log};
    RecordingDocument document{log};
    DocumentController controller{files, dialogs, "Quorby"};

    Rig() {
        controller.SetDocumentString("Quorby\n\nQuorby\n\n\nQuorby.Document\nQuorby Document");
        controller.Attach(document, frame, FWS_ADDTOTITLE);
        files.files[kKeep] = kKeepContents;
    }
    // The document as File Open leaves it, the log emptied.
    void OpenKeep() {
        dialogs.AnswerFiles({kKeep});
        controller.OnFileOpen();
        log.Clear();
    }
};

// Rig stands apart from the fixture so that a test can also build further ones of its own.
struct Documents : ::testing::Test, Rig {};

TEST_F(Documents, SaveOfANewDocumentProposesUntitledThenSavesThereAgainWithoutADialog) {
    dialogs.AnswerFiles({"/home/p/game"});
    controller.OnFileSave();
    // Gives the second save something to empty: only that save can turn the "x" into the empty
    // contents expected below. It asks nothing although the file exists, because the path is
    // already the document's own.
    files.files["/home/p/game"] = "x";
    controller.OnFileSave();
    EXPECT_EQ(log.Lines(), (Lines{"save dialog \"Untitled\"", "write /home/p/game", "document store",
                                  "title \"Quorby - game\"", "write /home/p/game", "document store",
                                  "title \"Quorby - game\""}));
    EXPECT_EQ(files.files["/home/p/game"], "");
    EXPECT_EQ(controller.Path(), "/home/p/game");
}

TEST_F(Documents, OpenTakesTheNameWithoutReadingOrWriting) {
    dialogs.AnswerFiles({kKeep});
    controller.OnFileOpen();
    EXPECT_EQ(log.Lines(),
              (Lines{"open dialog", "document load", "title \"Quorby - keep.txt\"", "invalidate"}));
    EXPECT_EQ(controller.Title(), "keep.txt");
    EXPECT_EQ(files.files[kKeep], kKeepContents);
}

// A document named by File Open or the command line never empties that file: Save As proposes a new
// name beside it, refuses the file itself however it is named, and asks before replacing another.
TEST_F(Documents, SaveAfterOpenNeverEmptiesTheOpenedFile) {
    // The alias makes a second name lead to the same file, which a comparison of path strings
    // alone would miss. Each case copies this map into its own Rig.
    files.aliases["/home/p/link"] = kKeep;
    files.files["/home/p/other"] = "other";
    const std::string refused =
        "warn \"The document was opened from \\\"/home/p/keep.txt\\\"; saving it there would empty that "
        "file.\\nChoose another name.\"";
    const std::string refusedLink =
        "warn \"The document was opened from \\\"/home/p/link\\\"; saving it there would empty that "
        "file.\\nChoose another name.\"";
    struct Case {
        const char* name;
        bool fromCommandLine;
        // Answers are used up in order, one for each dialog; a dialog that finds none left is
        // cancelled, which ends the save.
        std::deque<std::optional<std::string>> fileAnswers;
        std::deque<bool> questions;
        Lines log;
        std::string path;  // the document's path afterwards
        std::string other; // /home/p/other afterwards
    };
    // After a refusal the dialog proposes "/home/p/Untitled" again, but after a declined
    // replacement it proposes the name just chosen, "/home/p/other". Choosing the opened file
    // brings the refusal without a replace question. In the last case the first answer is refused
    // and the second names no existing file, so it is written at once.
    const std::vector<Case> cases{
        {"the opened file, then cancel",
         false,
         {kKeep},
         {},
         {"save dialog \"/home/p/Untitled\"", refused, "save dialog \"/home/p/Untitled\""},
         kKeep,
         "other"},
        {"opened on the command line",
         true,
         {kKeep},
         {},
         {"save dialog \"/home/p/Untitled\"", refused, "save dialog \"/home/p/Untitled\""},
         kKeep,
         "other"},
        {"a link to the opened file",
         false,
         {"/home/p/link"},
         {},
         {"save dialog \"/home/p/Untitled\"", refusedLink, "save dialog \"/home/p/Untitled\""},
         kKeep,
         "other"},
        {"another file, not replaced, then cancel",
         false,
         {"/home/p/other"},
         {false},
         {"save dialog \"/home/p/Untitled\"", "ask \"other already exists.\\nDo you want to replace it?\" no",
          "save dialog \"/home/p/other\""},
         kKeep,
         "other"},
        {"another file, replaced",
         false,
         {"/home/p/other"},
         {true},
         {"save dialog \"/home/p/Untitled\"",
          "ask \"other already exists.\\nDo you want to replace it?\" yes", "write /home/p/other",
          "document store", "title \"Quorby - other\""},
         "/home/p/other",
         ""},
        {"refused, then a new file",
         false,
         {kKeep, "/home/p/new"},
         {},
         {"save dialog \"/home/p/Untitled\"", refused, "save dialog \"/home/p/Untitled\"",
          "write /home/p/new", "document store", "title \"Quorby - new\""},
         "/home/p/new",
         "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful save changes the path, so with a shared Rig an earlier case would decide
        // what the next dialog proposes.
        Rig t;
        t.files.aliases = files.aliases;
        t.files.files["/home/p/other"] = "other";
        if (c.fromCommandLine) {
            // The command line takes two steps: the check can warn and fail, and the taking makes
            // the file the document's. Clearing the log afterwards lets both ways of opening
            // expect the same lines.
            ASSERT_TRUE(t.controller.CheckStartUpFile(kKeep));
            t.controller.TakeStartUpFile(kKeep);
            t.log.Clear();
        } else {
            t.OpenKeep();
        }
        t.dialogs.AnswerFiles(c.fileAnswers);
        t.dialogs.AnswerQuestions(c.questions);
        t.controller.OnFileSave();
        EXPECT_EQ(t.log.Lines(), c.log) << t.log.Joined();
        EXPECT_EQ(t.files.files[kKeep], kKeepContents);
        EXPECT_EQ(t.files.files["/home/p/other"], c.other);
        // A cancelled save leaves the path at the opened file; only a completed one moves it.
        EXPECT_EQ(t.controller.Path(), c.path);
    }
}

// Once saved under a new name, the document saves there again without a dialog; File New forgets the
// opened file, so the next save proposes a bare "Untitled".
TEST_F(Documents, AfterSavingElsewhereOrFileNewTheOpenedFileNoLongerMatters) {
    OpenKeep();
    dialogs.AnswerFiles({"/home/p/new"});
    controller.OnFileSave();
    controller.OnFileSave();
    // Two writes for one queued answer show that the second save reused the path set by the first.
    EXPECT_EQ(log.WithPrefix("write"), (Lines{"write /home/p/new", "write /home/p/new"}));

    OpenKeep();
    controller.OnFileNew();
    // No answer is queued, so this save stops at its dialog and writes nothing.
    controller.OnFileSave();
    EXPECT_EQ(log.Lines(), (Lines{"document new", "title \"Quorby - Untitled\"", "invalidate",
                                  "save dialog \"Untitled\""}));
}

TEST_F(Documents, FileProblemsAreReportedAndTheNameIsKept) {
    files.failing = {"/home/p/locked"};
    struct Case {
        const char* name;
        void (DocumentController::*command)();
        Lines log;
    };
    const std::vector<Case> cases{
        {"open",
         &DocumentController::OnFileOpen,
         {"open dialog", "warn \"Cannot open the file \\\"/home/p/locked\\\".\\nPermission denied.\""}},
        {"save",
         &DocumentController::OnFileSave,
         {"save dialog \"Untitled\"",
          "warn \"Cannot save the file \\\"/home/p/locked\\\".\\nPermission denied.\""}},
    };
    // Both cases use the same controller, so the save's bare "Untitled" also shows that the failed
    // open left no folder behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        dialogs.AnswerFiles({"/home/p/locked"});
        (controller.*c.command)();
        EXPECT_EQ(log.Lines(), c.log);
        EXPECT_EQ(controller.Title(), "Untitled");
        EXPECT_EQ(controller.Path(), "");
    }
    // This name is neither listed as failing nor present in memory, yet the double gives the same
    // reason for it.
    EXPECT_FALSE(controller.CheckStartUpFile("/home/p/none"));
    EXPECT_EQ(log.Lines().back(), "warn \"Cannot open the file \\\"/home/p/none\\\".\\nPermission denied.\"");
}

TEST(ShellCommand, NoOperandIsFileNewAndOneIsFileOpenOfItsBytes) {
    EXPECT_EQ(ShellCommandFor({}).m_nShellCommand, CommandLineInfo::Shell::FileNew);
    // The byte 0xFF cannot occur in valid UTF-8, so equality here shows that the name passes
    // through without conversion.
    const CommandLineInfo open = ShellCommandFor({"odd \xff name"});
    EXPECT_EQ(open.m_nShellCommand, CommandLineInfo::Shell::FileOpen);
    EXPECT_EQ(open.m_strFileName, "odd \xff name");
}

TEST(DocString, PartsTitlesAndFormatting) {
    // The newlines split this into seven parts, numbered 0 to 6, of which 1, 3 and 4 are empty. An
    // index past the end also yields an empty text, so a caller cannot tell a missing part from an
    // empty one.
    constexpr std::string_view doc = "Quorby\n\nQuorby\n\n\nQuorby.Document\nQuorby Document";
    EXPECT_EQ(DocStringPart(doc, DOC_WINDOW_TITLE), "Quorby");
    EXPECT_EQ(DocStringPart(doc, DOC_NAME), "");
    EXPECT_EQ(DocStringPart(doc, 6), "Quorby Document");
    EXPECT_EQ(DocStringPart(doc, 7), "");
    EXPECT_EQ(DocStringPart("", 0), "");

    EXPECT_EQ(FrameTitleText(FWS_ADDTOTITLE, "Quorby", "Untitled"), "Quorby - Untitled");
    EXPECT_EQ(FrameTitleText(FWS_ADDTOTITLE | FWS_PREFIXTITLE, "Quorby", "Untitled"), "Untitled - Quorby");
    EXPECT_EQ(FrameTitleText(0, "Quorby", "Untitled"), "Quorby");

    // Inserted text is not scanned again, so the "%2" inside the first argument stays as it is. A
    // placeholder without an argument and a percent sign without a digit are kept too.
    EXPECT_EQ(FormatText("%1 and %2", "a%2", "b"), "a%2 and b");
    EXPECT_EQ(FormatText("100% %3 %", "x"), "100% %3 %");
}

} // namespace
} // namespace quorby
