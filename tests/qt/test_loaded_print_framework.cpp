// The print framework loaded from the print module on the first command: a module that is missing,
// damaged or without its entry gets a clear box at each command and prints nothing; the real module
// runs the command.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "platform/framework/Commands.h"
#include "platform/framework/PrintMessages.h"
#include "platform/qt/framework/LoadedPrintFramework.h"
#include "test_print_support.h"
#include "tests/support/LogCapture.h"

namespace quorby {
namespace {

using testing_print::PlayedView;

TEST(LoadedPrintFramework, AModuleThatCannotBeLoadedIsToldAtEachCommand) {
    QTemporaryDir dir;
    const std::string damaged = dir.filePath("damaged.so").toStdString();
    std::ofstream(damaged) << "not a library";
    const std::string missing = dir.filePath("missing.so").toStdString();
    struct Case {
        const char* name;
        std::string module;
        std::string why; // in the box, after the fixed text
    };
    const Case cases[] = {
        {"missing", missing, missing},
        {"damaged", damaged, damaged},
        {"without the entry", "libc.so.6", "quorby_make_print_framework is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedView played;
        LoadedPrintFramework framework(nullptr, played.Doubles().shell, {c.module});
        played.View().SetPrintFramework(&framework);
        played.Repaint();
        played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
        played.View().OnCommand(ID_FILE_PRINT_DIRECT);
        const auto& boxes = played.Doubles().shell.Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        for (const RecordedMessageBox& box : boxes) {
            EXPECT_TRUE(box.utf8 && box.application);
            EXPECT_EQ(box.text.rfind(PRINT_MODULE_MISSING_TEXT, 0), 0u) << box.text;
            EXPECT_NE(box.text.find(c.why), std::string::npos) << box.text;
        }
    }
}

// The preview, with no main window to show it in, ends at once; the view's preparation within the
// command reaches the module's framework, and the page count the preview kept comes back.
TEST(LoadedPrintFramework, TheRealModuleRunsTheCommand) {
    PlayedView played;
    LoadedPrintFramework framework(nullptr, played.Doubles().shell,
                                   {"/nonexistent/quorby-print.so", QUORBY_TEST_PRINT_MODULE});
    framework.SetPreviewPages(2);
    played.View().SetPrintFramework(&framework);
    played.Repaint();
    const testsupport::LogCapture told("quorby.print=true");
    played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(played.Doubles().shell.Boxes().empty());
    EXPECT_EQ(framework.PreviewPages(), 2);
    const QStringList lines = told.Of("quorby.print");
    ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("the print module is " QUORBY_TEST_PRINT_MODULE)))
        << lines[0].toStdString();
    // The module's framework took the default printer for the preview.
    EXPECT_TRUE(lines[1].contains("printing to") || lines[1].contains("no printer is installed"))
        << lines[1].toStdString();
}

} // namespace
} // namespace quorby
