// The real application on the offscreen platform: menus, accelerators, About box, document commands,
// settings and start-up failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppResources.h"
#include "app/QuorbyView.h"
#include "platform/qt/framework/QtSettingsStore.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/LogCapture.h"

namespace quorby {
namespace {

// Types the path into Qt's own file dialog and presses its accept button, as a user would.
void Choose(QFileDialog& dialog, const QString& path) {
    // The folder is set first and the bare name typed after it, so the name is resolved in that
    // folder.
    dialog.setDirectory(QFileInfo(path).path());
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own checks, such as the question before replacing a file, still run.
    static_cast<QDialog&>(dialog).accept();
}

// Runs the whole application against a temporary home. The home is declared first, so the settings
// location is redirected before a host or application exists, and its folder is removed last. A
// test calls Start before it uses Frame, View or Key, and may call it again to simulate a second
// run of the program.
struct AppShell : ::testing::Test {
    TempHome home;
    EventLog log;
    RecordingSoundPlayer sound{log};
    std::unique_ptr<QtAppHost> host;
    std::unique_ptr<CQuorbyApp> app;

    // Runs even when an ASSERT has ended the test early, so actions that refer to the test's local
    // variables do not outlive it by much.
    void TearDown() override { CancelPendingModalActions(); }

    // The operands are the command line's file names. Returns false when start-up fails, and then
    // there is no frame to ask for.
    bool Start(std::vector<std::string> operands = {}) {
        host = std::make_unique<QtAppHost>(std::string(APP_TITLE_TEXT), sound, std::move(operands));
        // Choose and the tests look up Qt's own child widgets by name, which a native dialog does
        // not have.
        host->FileDialogs().SetUseNativeDialogs(false);
        app = std::make_unique<CQuorbyApp>(host->Framework());
        const bool started = host->Start(*app);
        // Delivers what start-up left in the queue, so a test sees the window after those events.
        QApplication::processEvents();
        return started;
    }
    QtFrameWindow& Frame() { return *host->Frame(); }
    // The cast is unchecked: it relies on the application having created this view class.
    CQuorbyView& View() { return static_cast<CQuorbyView&>(*host->GetView()); }
    QString Title() { return Frame().windowTitle(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the view's widget, yet accelerators work from there as well: the tests
        // below open and save with Ctrl+O and Ctrl+S.
        QTest::keyClick(&Frame().ViewWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    void WriteSettings(const QByteArray& text) {
        QDir().mkpath(QFileInfo(home.SettingsFile()).path());
        QFile file(home.SettingsFile());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadSettings() {
        QFile file(home.SettingsFile());
        // The marker tells a file that cannot be opened from one that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
};

TEST_F(AppShell, MenusHoldTheResourceTextsInOrder) {
    ASSERT_TRUE(Start());
    const auto menus = Frame().menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Help");
    QStringList file;
    for (QAction* a : menus[0]->menu()->actions()) {
        // isSeparator() alone would miss the first entry, which is drawn as a line but is an
        // ordinary disabled action.
        file << (IsSeparatorItem(*a) ? QStringLiteral("---") : a->text());
    }
    EXPECT_EQ(file, QStringList({"---", "&Print...\tCtrl+P", "Print Pre&view", "---", "E&xit"}));
    // The leading separator is a line of its own: Qt would drop a separator action at the top.
    EXPECT_FALSE(menus[0]->menu()->actions()[0]->isSeparator());
    EXPECT_FALSE(menus[0]->menu()->actions()[0]->isEnabled());
    ASSERT_EQ(menus[1]->menu()->actions().size(), 1);
    EXPECT_EQ(menus[1]->menu()->actions()[0]->text(), "&About Quorby...");
}

TEST_F(AppShell, CommandsAreEnabledOnlyWhereAHandlerAllowsThem) {
    ASSERT_TRUE(Start());
    // The application has just started and shows the instructions, one of the two states that
    // allow printing, so Print is expected among the enabled commands.
    for (int id : {ID_APP_ABOUT, ID_APP_EXIT, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT}) {
        EXPECT_TRUE(host->IsCommandEnabled(id)) << id;
    }
    for (int id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE}) {
        EXPECT_FALSE(host->IsCommandEnabled(id)) << id;
    }
    Key(Qt::Key_Space); // a round: printing is off, and the menu shows it when it opens
    ASSERT_EQ(View().GetState(), STATE_ROUND_SHOWN);
    QMenu* file = Frame().menuBar()->actions()[0]->menu();
    // The menu is not really opened here, so its enabled states are refreshed by hand before they
    // are read.
    Frame().UpdateMenu(*file);
    // The positions follow the menu's order with its lines counted: 1 is Print, 2 is Print Preview
    // and 4 is Exit.
    EXPECT_FALSE(file->actions()[1]->isEnabled());
    EXPECT_FALSE(file->actions()[2]->isEnabled());
    EXPECT_TRUE(file->actions()[4]->isEnabled());
}

TEST_F(AppShell, StartUpShowsTheFrameworkTitleThenTheRepaintWritesItsOwn) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Title().startsWith("Quorby - ")) << Title().toStdString();
    EXPECT_TRUE(Title().endsWith("Version D611")) << Title().toStdString();
    // The document keeps the name "Untitled" although the window's title no longer shows it: the
    // view's repaint replaced the title, not the document's name.
    EXPECT_EQ(host->DocumentTitle(), "Untitled");
    EXPECT_EQ(Frame().Style(), 0x01C08000u);
    EXPECT_FALSE(Frame().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Frame().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(AppShell, CtrlNResetsTheTitleAndRepaintsWithoutTouchingTheGame) {
    ASSERT_TRUE(Start());
    Key(Qt::Key_Space);
    const int round = View().GetFlow().GetRound();
    const int repaints = Frame().ViewWidget().RepaintCount();
    host->RunCommand(ID_FILE_NEW);
    // Checked before events are processed, because the pending repaint writes the view's own title
    // over this one.
    EXPECT_EQ(Title(), "Quorby - Untitled");
    QApplication::processEvents();
    // Forces a paint in case the processed events brought none. The count may still rise by one
    // only, so a single File New costs a single repaint by the view.
    Frame().ViewWidget().repaint();
    EXPECT_EQ(Frame().ViewWidget().RepaintCount(), repaints + 1);
    EXPECT_EQ(View().GetState(), STATE_ROUND_SHOWN);
    EXPECT_EQ(View().GetFlow().GetRound(), round);
    EXPECT_EQ(View().GetFlow().GetPoints(), MAX_POINTS);
}

TEST_F(AppShell, EditAndPaneKeysChangeNothing) {
    ASSERT_TRUE(Start());
    const QString title = Title();
    // Each row holds the two usual shortcuts of one command: undo, cut, copy and paste, then next
    // and previous pane.
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::NoModifier},     {Qt::Key_F6, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys) {
        Key(key, modifiers);
    }
    EXPECT_EQ(Title(), title);
    // A key that slipped through to the game could move it on, as Space does when it starts a
    // round.
    EXPECT_EQ(View().GetState(), STATE_INSTRUCTIONS);
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(AppShell, AboutBoxShowsTheVersionAndClosesWithEnterOrEscape) {
    ASSERT_TRUE(Start());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString caption;
        QStringList texts;
        bool defaultOk = false;
        // Set up before the command, because the box runs its own event loop and RunCommand
        // returns only after it closes. By then the captured variables are filled, and they are
        // still alive.
        WhenModal([&](QWidget* box) {
            caption = box->windowTitle();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // A label without text, such as one holding only a picture, is not part of what
                // the box says.
                if (!label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            const auto buttons = box->findChildren<QPushButton*>();
            // The size is tested first, so the first button is not touched when there is none.
            defaultOk = buttons.size() == 1 && buttons[0]->text() == "OK" && buttons[0]->isDefault();
            QTest::keyClick(box, key);
        });
        host->RunCommand(ID_APP_ABOUT);
        EXPECT_EQ(caption, "About Quorby");
        EXPECT_EQ(texts, QStringList({"Quorby Version D611", QString::fromLatin1(ABOUT_LEGAL_TEXT)}));
        EXPECT_TRUE(defaultOk);
        // No modal widget left means the key under test did close the box.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(AppShell, SaveAsProposesUntitledWritesAnEmptyFileAndSavesThereAgain) {
    ASSERT_TRUE(Start());
    const QString target = home.Path("saved game");
    QString proposed;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        Choose(*dialog, target);
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(proposed, "Untitled");
    // A missing file also reports size 0, so its existence is checked separately.
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_TRUE(QFileInfo(target).exists());
    EXPECT_EQ(Title(), "Quorby - saved game");

    { // a second save goes to the same file, with no dialog
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte written from outside: the size returns to 0 only if the next save really writes
        // this file again.
        f.write("x");
    }
    host->RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AppShell, OpenTakesTheNameAndSaveNeverEmptiesTheOpenedFile) {
    ASSERT_TRUE(Start());
    const QString opened = home.Path("notes.txt");
    {
        // The inner scope closes the file, so its bytes are on disk before the application opens
        // it.
        QFile f(opened);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameFilters(), QStringList({"All Files (*.*)"}));
        Choose(*dialog, opened);
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(host->DocumentTitle(), "notes.txt");
    // The path is compared as bytes in the file system's encoding, the form in which the host
    // keeps it.
    EXPECT_EQ(host->DocumentPath(), QFile::encodeName(opened).toStdString());

    bool dialogShown = false;
    // An opened document has a path, yet saving asks for a name instead of writing there. Escape
    // cancels, and the checks below expect both the bytes and the title unchanged.
    WhenModal([&](QWidget* w) {
        dialogShown = qobject_cast<QFileDialog*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    host->RunCommand(ID_FILE_SAVE);
    EXPECT_TRUE(dialogShown);
    QFile f(opened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_EQ(host->DocumentTitle(), "notes.txt");
}

// The file named on the command line keeps its bytes: Save As proposes "Untitled" in its folder, and
// choosing the file itself is refused with a message, after which the dialog opens again.
TEST_F(AppShell, SaveAfterStartingWithAFileProposesUntitledBesideItAndRefusesIt) {
    const QString keep = home.Path("keep.txt");
    {
        QFile f(keep);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("thirteen byte");
    }
    ASSERT_TRUE(Start({QFile::encodeName(keep).toStdString()}));
    QStringList proposals;
    QString message;
    // Records folder and name as one string, "folder|name", so a wrong folder fails the comparison
    // as clearly as a wrong name.
    const auto proposal = [&](QFileDialog& dialog) {
        proposals << dialog.directory().absolutePath() + "|" +
                         dialog.findChild<QLineEdit*>("fileNameEdit")->text();
    };
    // The steps are nested because each waiting action takes whatever modal widget is active. Set
    // up side by side, all three would act on the first dialog; here each is armed just before the
    // step that opens the next box.
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        proposal(*dialog);
        WhenModal([&](QWidget* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                message += label->text();
            }
            WhenModal([&](QWidget* again) {
                // Whatever opens is closed with Escape so the test can go on, but only a file
                // dialog counts as a second proposal.
                if (auto* reopened = qobject_cast<QFileDialog*>(again)) {
                    proposal(*reopened);
                }
                QTest::keyClick(again, Qt::Key_Escape);
            });
            QTest::keyClick(box, Qt::Key_Return);
        });
        Choose(*dialog, keep);
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    const QString folder = QFileInfo(keep).absolutePath();
    // The first entry comes from the original dialog and the second from the one reopened after
    // the refusal.
    EXPECT_EQ(proposals, QStringList({folder + "|Untitled", folder + "|Untitled"}))
        << proposals.join(", ").toStdString();
    EXPECT_TRUE(message.contains(keep) && message.contains("Choose another name.")) << message.toStdString();
    QFile f(keep);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "thirteen byte");
    EXPECT_EQ(host->DocumentTitle(), "keep.txt");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Replacing an existing file asks first; a target that is no regular file is refused with a message.
TEST_F(AppShell, SaveOntoSomethingThatIsNoRegularFileReportsItAndKeepsTheName) {
    ASSERT_TRUE(Start());
    const QString fifo = home.Path("pipe");
    // The pipe already exists, so the dialog asks about replacing it before the application gets
    // to refuse it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString message;
    bool asked = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        WhenModal([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            asked = box != nullptr;
            // Armed before Yes is clicked, since the refusal appears only after that answer; its
            // text ends up in the message.
            AcceptNextBox(&message);
            if (box != nullptr) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        Choose(*dialog, fifo);
    });
    host->RunCommand(ID_FILE_SAVE);
    (void)QTest::qWaitFor([&] { return !message.isEmpty(); }, 60000);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(message.contains(fifo)) << message.toStdString();
    // A refused save must not adopt the chosen name: title and path stay those of a new document.
    EXPECT_EQ(host->DocumentTitle(), "Untitled");
    EXPECT_EQ(host->DocumentPath(), "");
}

// A name that cannot be opened at start-up ends the program without a window.
TEST_F(AppShell, StartUpWithAFileThatCannotBeOpenedShowsTheErrorAndNoWindow) {
    const QString fifo = home.Path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(home.Path("folder"));
    // Three ways to fail: nothing there, a folder, and a pipe, which exists but is no regular
    // file.
    for (const QString& name : {home.Path("no such file"), home.Path("folder"), fifo}) {
        QString message;
        // The error box opens while Start is still running and would hold it up, so its answer is
        // prepared first.
        AcceptNextBox(&message);
        EXPECT_FALSE(Start({QFile::encodeName(name).toStdString()})) << name.toStdString();
        EXPECT_EQ(host->Frame(), nullptr);
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
    }
}

TEST_F(AppShell, StartUpWithAReadableFileOpensItAsTheDocument) {
    // The byte 0xff is not valid UTF-8 and the name also holds a line break. It is built and
    // compared as bytes, because a round trip through QString could change it.
    const QByteArray odd = QFile::encodeName(home.Path("odd ")) + QByteArray("\xff\n name");
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT, 0600); // the bytes as they are
    ASSERT_GE(fd, 0);
    ::close(fd);
    QString unexpected;
    // If start-up fails, this closes the error box and its text explains the failure. If it
    // succeeds, the action is still waiting and TearDown drops it.
    AcceptNextBox(&unexpected);
    ASSERT_TRUE(Start({odd.toStdString()})) << unexpected.toStdString();
    EXPECT_EQ(host->DocumentPath(), odd.toStdString());
    EXPECT_TRUE(Frame().isVisible());
    ::unlink(odd.constData()); // Qt cannot name it to remove it
}

TEST_F(AppShell, StoredPreviewPagesAreReadAndWrittenBackOnlyWhenUsable) {
    struct Case {
        QByteArray stored;
        int pages;
    };
    // Only 1 and 2 are usable here; zero, negative, too large and unreadable values read as 0.
    // "+1" counts as 1 and must stay written as "+1". The binary case gives its length because it
    // begins with a zero byte, where a C string would end.
    const std::vector<Case> cases{
        {"[Settings]\nPreviewPages=2\n", 2},
        {"[Settings]\nPreviewPages=1\n", 1},
        {"[Settings]\nPreviewPages=abc\n", 0},
        {"[Settings]\nPreviewPages=-1\n", 0},
        {"[Settings]\nPreviewPages=0\n", 0},
        {"[Settings]\nPreviewPages=99999999999\n", 0},
        {"[Settings]\nPreviewPages=7\n", 0},
        {QByteArray("\x00\xff\x01[Set\x80tings\n=\x02", 14), 0},
        // The same value again leaves the file alone, comments and other lines with it.
        {"; the player's note\n[Settings]\n; kept\nPreviewPages=2\nOther=x\n", 2},
        {"[Settings]\nPreviewPages=+1\n", 1},
    };
    for (const Case& c : cases) {
        // Written before Start, since the count is expected to be known once the application is
        // up.
        WriteSettings(c.stored);
        ASSERT_TRUE(Start());
        EXPECT_EQ(host->Framework().GetPreviewPages(), c.pages) << c.stored.toStdString();
        host->SaveStdProfileSettings();
        // The host goes before the file is read back, so a write made while it shuts down would be
        // noticed too.
        host.reset();
        EXPECT_EQ(ReadSettings(), c.stored) << "the file is left as it was";
    }
}

// Why a setting counts as absent is silent by default and told once its category is on.
TEST_F(AppShell, SettingsDiagnosticsSayWhyAValueCountsAsAbsent) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* told;
    };
    const std::vector<Case> cases{
        {"no file", [&] { QFile::remove(home.SettingsFile()); }, "no settings file at "},
        {"not a number", [&] { WriteSettings("[Settings]\nPreviewPages=abc\n"); },
         "holds \"abc\", not a whole"},
        {"absent entry", [&] { WriteSettings("[Settings]\nOther=1\n"); }, "Settings/PreviewPages is absent"},
        {"a long value, shown by its start",
         [&] { WriteSettings("[Settings]\nPreviewPages=" + QByteArray(20000, '9') + "\n"); },
         "holds \"9999999999999999999999999999999999999999...\", not a whole"},
        {"a folder",
         [&] {
             // The case before left a file at this path, and a folder of the same name cannot be
             // made until it is gone.
             QFile::remove(home.SettingsFile());
             QDir().mkpath(home.SettingsFile());
         },
         "is no regular file: the settings are neither read nor written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        {
            // The first capture turns no category on and ends with this scope, so its silence is
            // judged apart from the second capture.
            const testsupport::LogCapture silent;
            QtSettingsStore store("Local AppWizard-Generated Applications", "Quorby");
            EXPECT_FALSE(store.GetProfileInt("Settings", "PreviewPages").has_value());
            EXPECT_EQ(silent.Lines(), QStringList());
        }
        const testsupport::LogCapture told("quorby.settings=true");
        // A new store, so nothing the silent one has already read or reported plays a part.
        QtSettingsStore store("Local AppWizard-Generated Applications", "Quorby");
        EXPECT_FALSE(store.GetProfileInt("Settings", "PreviewPages").has_value());
        // Only this category's lines are joined; messages from elsewhere neither help nor disturb
        // the check.
        const QString lines = told.Of("quorby.settings").join(" | ");
        EXPECT_TRUE(lines.contains(c.told)) << lines.toStdString();
    }
    QDir(home.SettingsFile()).removeRecursively();
}

TEST_F(AppShell, AChangedPageCountIsWrittenAndAnAbsentOneWritesNothing) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(host->Framework().GetPreviewPages(), 0);
    host->SaveStdProfileSettings();
    // A count of 0 means none was stored, and saving it creates no file.
    EXPECT_EQ(ReadSettings(), "<absent>");
    host->Framework().SetPreviewPages(2);
    host->SaveStdProfileSettings();
    // The first host is gone before the second starts, so the 2 read below has to come from the
    // settings file.
    host.reset();
    ASSERT_TRUE(Start());
    EXPECT_EQ(host->Framework().GetPreviewPages(), 2);
}

// A settings path that holds no regular file would block the start (a FIFO) or be damaged by a write:
// it reads as absent and is never written, even when the count changes.
TEST_F(AppShell, ASettingsPathThatIsNoRegularFileIsNeitherReadNorWritten) {
    const QByteArray settings = QFile::encodeName(home.SettingsFile());
    const QByteArray fifo = QFile::encodeName(home.Path("settings.fifo"));
    struct Case {
        const char* name;
        std::function<bool()> make; // makes the settings path what the case says
    };
    const Case cases[] = {
        {"a FIFO", [&] { return mkfifo(settings.constData(), 0600) == 0; }},
        {"a link to a FIFO",
         [&] {
             // The pipe lies elsewhere in the home folder and the settings path only links to it,
             // so looking at the link alone would not reveal it.
             return mkfifo(fifo.constData(), 0600) == 0 &&
                    symlink(fifo.constData(), settings.constData()) == 0;
         }},
        {"a folder", [&] { return QDir().mkpath(home.SettingsFile()); }},
        {"a dangling link", [&] { return symlink("missing.conf", settings.constData()) == 0; }},
    };
    // mkfifo and symlink do not create missing parent folders.
    QDir().mkpath(QFileInfo(home.SettingsFile()).path());
    for (const Case& c : cases) {
        ASSERT_TRUE(c.make()) << c.name;
        struct stat before {};
        // lstat describes the path itself. stat would follow the links, and on the dangling one it
        // would fail.
        ASSERT_EQ(lstat(settings.constData(), &before), 0);
        ASSERT_TRUE(Start()) << c.name;
        EXPECT_EQ(host->Framework().GetPreviewPages(), 0) << c.name;
        // A count that differs from the one read gives the save something to write; without it an
        // untouched path would prove little.
        host->Framework().SetPreviewPages(2);
        host->SaveStdProfileSettings();
        host.reset();
        struct stat after {};
        ASSERT_EQ(lstat(settings.constData(), &after), 0) << c.name;
        // The mode includes the kind of file, and the inode number shows that the entry was not
        // replaced by a new one of the same kind.
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name << ": left as it was";
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        // A relative link is resolved in the link's own folder, so a write through the dangling
        // one would have created this file.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(home.SettingsFile()).path() + "/missing.conf")) << c.name;
        // Clears the path for the next case: this removes a folder, and the unlink calls remove
        // pipes and links.
        QDir(home.SettingsFile()).removeRecursively();
        ::unlink(settings.constData());
        ::unlink(fifo.constData());
    }
}

// The Open and Save As dialogs, cancelled, leave nothing behind: the toolkit keeps no history of its
// own in the user's folders.
TEST_F(AppShell, CancelledFileDialogsWriteNoFile) {
    ASSERT_TRUE(Start());
    // A new document has no path yet, so Save also opens a file dialog.
    for (const int id : {ID_FILE_OPEN, ID_FILE_SAVE}) {
        bool shown = false;
        WhenModal([&](QWidget* w) {
            shown = qobject_cast<QFileDialog*>(w) != nullptr;
            static_cast<QDialog*>(w)->reject();
        });
        host->RunCommand(id);
        EXPECT_TRUE(shown) << id;
    }
    // Shutting down comes before the search, so files written at that moment are found as well.
    host.reset();
    QStringList written;
    // Hidden entries, special files and subfolders are included, so even a dot file or an empty
    // folder fails the test.
    QDirIterator it(home.dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        written << it.next();
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(", ").toStdString();
}

// The game's own texts are Latin-1 bytes; a text with a name from the system is UTF-8. Each box shows
// its text as it was meant, read from the box itself.
TEST(QtShellText, EachEntryShowsItsTextAsWritten) {
    // The title is given as Latin-1 bytes, and boxes without a caption of their own are expected
    // to show it decoded.
    QtShell shell("Caf\xe9 Quorby");
    struct Case {
        const char* name;
        std::function<void()> show;
        QString text;
        QString caption;
    };
    // MessageBox and AppMessageBox take Latin-1, where the single byte e9 is "é"; Warn takes
    // UTF-8, where the pair c3 ab is "ë". Reading either as the other would garble the text.
    const std::vector<Case> cases = {
        {"game text", [&] { shell.MessageBox("Caf\xe9 ouvert", "Quorby", MB_OK); },
         QString::fromUtf8("Café ouvert"), "Quorby"},
        {"application box", [&] { shell.AppMessageBox("Na\xefve"); }, QString::fromUtf8("Naïve"),
         QString::fromUtf8("Café Quorby")},
        {"path from the system", [&] { shell.Warn("Saved as /home/zo\xc3\xab/quorby-print.pdf"); },
         QString::fromUtf8("Saved as /home/zoë/quorby-print.pdf"), QString::fromUtf8("Café Quorby")},
        {"name outside Latin-1", [&] { shell.Warn("/srv/\xe6\x97\xa5\xe6\x9c\xac.pdf"); },
         QString::fromUtf8("/srv/日本.pdf"), QString::fromUtf8("Café Quorby")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        QString caption;
        WhenModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                text = box->text();
                caption = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
            },
            30000);
        // Returns once the prepared action has pressed OK, so text and caption are filled by the
        // comparisons below.
        c.show();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(text.toStdString(), c.text.toStdString());
        EXPECT_EQ(caption.toStdString(), c.caption.toStdString());
    }
    // This test has no fixture and so no TearDown; an action still waiting has to be dropped here.
    CancelPendingModalActions();
}

TEST_F(AppShell, ExitClosesTheMainWindow) {
    ASSERT_TRUE(Start());
    host->RunCommand(ID_APP_EXIT);
    // Exit closes the window but leaves the frame object in place, so it can still be asked
    // whether it is visible.
    EXPECT_FALSE(Frame().isVisible());
}

} // namespace
} // namespace quorby
