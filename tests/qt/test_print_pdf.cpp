// Printing to PDF through the Qt print framework, read back with poppler's tools: the results page's
// texts and figures, the grey grid at its device-pixel positions, the drawing rectangle of the common
// papers, the dialog's outcomes, refusals, failures, and the PDF file a machine without printers gets.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/framework/QtShell.h"
#include "platform/qt/print/Printers.h"
#include "platform/qt/print/QtPrintFramework.h"
#include "test_print_support.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/LogCapture.h"

namespace quorby {
namespace {

using testing_print::PlayedView;

// The tool's standard output; empty when it could not run or failed.
QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

// The PDF's text with every run of white space made one blank.
QString PdfText(const QString& pdf) {
    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"}));
    return text.simplified();
}

// A region of the page rendered at the printer's resolution, in device pixels from the paper's corner.
QImage PdfRegion(const QString& pdf, const QString& png, const QRect& region) {
    const QString stem = png.chopped(4);
    RunTool("pdftoppm", {"-r", "1200", "-png", "-singlefile", "-x", QString::number(region.x()), "-y",
                         QString::number(region.y()), "-W", QString::number(region.width()), "-H",
                         QString::number(region.height()), pdf, stem});
    return QImage(png);
}

bool IsGridGrey(QRgb p) {
    return qAbs(qRed(p) - 128) <= 40 && qAbs(qGreen(p) - 128) <= 40 && qAbs(qBlue(p) - 128) <= 40;
}

// Runs `act` and gives the texts of the message boxes it showed, read from each box, which is then
// closed with its OK button.
QStringList BoxTextsOf(const std::function<void()>& act) {
    QStringList texts;
    std::function<void()> watch = [&] {
        WhenModal(
            [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    texts << box->text();
                    watch();
                    box->button(QMessageBox::Ok)->click();
                }
            },
            30000);
    };
    watch();
    act();
    CancelPendingModalActions();
    return texts;
}

struct PrintPdfTest : ::testing::Test {
    PlayedView played;
    QTemporaryDir dir;
    QtPrintFramework framework{nullptr, played.Doubles().shell};
    QString pdf;

    PrintPdfTest() {
        pdf = dir.filePath("page.pdf");
        framework.SetPdfOutput(pdf);
        played.View().SetPrintFramework(&framework);
    }

    void PrintDirect() { played.View().OnCommand(ID_FILE_PRINT_DIRECT); }
};

TEST_F(PrintPdfTest, ResultsPageReadsBackWithTheRecapFigures) {
    played.Repaint();
    played.PlayGames({7, 0, 100});
    PrintDirect();
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = PdfText(pdf);
    const QString header = QString::fromStdString("Quorby Version D611 - Run on: " + played.View().GetDate() +
                                                  " - Below are your results:");
    EXPECT_TRUE(text.contains(header)) << text.toStdString();
    EXPECT_TRUE(text.contains("Game Scores Number This Game All Games Average Percent"))
        << text.toStdString();
    for (const char* row : {"1 7 7 7 5", "2 0 7 4 3", "3 100 107 36 25"}) {
        EXPECT_TRUE(text.contains(row)) << row;
    }
    EXPECT_FALSE(text.contains("4 0 107")); // no row beyond the games played
    const QString help = QString::fromStdString(played.View().GetHelp1()).simplified();
    EXPECT_TRUE(text.contains(help.left(40))) << help.left(40).toStdString();
    EXPECT_EQ(played.View().GetState(), STATE_RECAP);
    EXPECT_TRUE(played.Doubles().shell.Boxes().empty());
}

TEST_F(PrintPdfTest, GridIsGreyAlongEveryLine) {
    played.Repaint();
    played.PlayGames({140});
    PrintDirect();
    ASSERT_TRUE(QFile::exists(pdf));

    // Where the printable area lies on the paper, for the printer the job used.
    const auto printer = MakePdfPrinter(pdf);
    const QPoint origin = printer->pageRect(QPrinter::DevicePixel).topLeft().toPoint() -
                          printer->paperRect(QPrinter::DevicePixel).topLeft().toPoint();
    const PrintFields& f = played.View().GetPrintFields();
    const int L = f.m_nPrintLeft;
    const int cw = f.m_nColWidth;
    const int h = f.m_sizePrintChar.cy;
    const int T0 = f.m_nTableTop;
    const int Y = T0 + 3 * h; // one game
    const QRect table(origin.x() + L - 4, origin.y() + T0 - 4, f.m_nPrintRight - L + 8, Y - T0 + 8);
    const QImage image = PdfRegion(pdf, dir.filePath("grid.png"), table);
    ASSERT_FALSE(image.isNull());

    // A line at x (vertical) or y (horizontal) in page units, within a pixel of where it should be.
    const auto greyNear = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d) {
            const int px = x - L + 4 + (vertical ? d : 0);
            const int py = y - T0 + 4 + (vertical ? 0 : d);
            if (IsGridGrey(image.pixel(px, py))) {
                return true;
            }
        }
        return false;
    };
    for (int k = 0; k <= 5; ++k) {
        const int x = L + k * cw;
        EXPECT_TRUE(greyNear(x, Y - h / 2, true)) << "vertical " << k;
        EXPECT_EQ(greyNear(x, T0 + h / 2, true), k == 0 || k == 1 || k == 5) << "vertical " << k;
    }
    for (const int y : {T0, T0 + 2 * h, T0 + 3 * h}) {
        EXPECT_TRUE(greyNear(L + cw / 2, y, false)) << "horizontal " << y;
        EXPECT_TRUE(greyNear(f.m_nPrintRight - cw / 2, y, false)) << "horizontal " << y;
    }
    // One printer pixel wide: the pen the page selects, which the screen's preview does not widen.
    const auto greyAcross = [&](int x, int y, bool vertical) {
        int count = 0;
        for (int d = -3; d <= 3; ++d) {
            count += IsGridGrey(image.pixel(x - L + 4 + (vertical ? d : 0), y - T0 + 4 + (vertical ? 0 : d)));
        }
        return count;
    };
    EXPECT_EQ(greyAcross(L + 2 * cw, Y - h / 2, true), 1);
    EXPECT_EQ(greyAcross(L + cw / 2, T0 + 2 * h, false), 1);
    // Under "Scores" only, not under "Game".
    EXPECT_FALSE(greyNear(L + cw / 4, T0 + h, false));
    EXPECT_TRUE(greyNear(L + cw + cw / 4, T0 + h, false));
}

TEST_F(PrintPdfTest, DrawingRectangleIsThePrintableAreaInDevicePixels) {
    struct Paper {
        QPageSize::PageSizeId id;
        Rect rect;
    };
    for (const Paper& paper :
         {Paper{QPageSize::A4, {0, 0, 9583, 13699}}, Paper{QPageSize::Letter, {0, 0, 9866, 12866}}}) {
        const auto printer = MakePdfPrinter(pdf);
        printer->setPageSize(QPageSize(paper.id));
        EXPECT_EQ(printer->resolution(), 1200);
        EXPECT_EQ(DrawingRect(*printer), paper.rect);
    }
}

TEST_F(PrintPdfTest, RefusedJobsWriteNothingAndLeaveTheRoundAlone) {
    PrintDirect(); // before the first repaint
    EXPECT_FALSE(QFile::exists(pdf));
    played.Repaint();
    played.Space();
    const int round = played.View().GetFlow().GetRound();
    const int points = played.View().GetFlow().GetPoints();
    const testsupport::LogCapture told("quorby.print=true");
    PrintDirect();
    played.View().OnCommand(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(told.Of("quorby.print").filter("nothing printed: the game allows no printing now").size(), 2);
    EXPECT_EQ(played.View().GetState(), STATE_ROUND_SHOWN);
    EXPECT_EQ(played.View().GetFlow().GetRound(), round);
    EXPECT_EQ(played.View().GetFlow().GetPoints(), points);
    EXPECT_TRUE(played.Doubles().shell.Boxes().empty());
}

TEST_F(PrintPdfTest, DialogOffersPageOneOnlyAndACancelPrintsNothing) {
    played.Repaint();
    bool accept = false;
    int calls = 0;
    framework.SetDialogRunner([&](QPrinter& printer, const PrintInfo& info, QWidget*) {
        ++calls;
        EXPECT_EQ(info.m_nMinPage, 1);
        EXPECT_EQ(info.m_nMaxPage, 1);
        EXPECT_EQ(printer.outputFileName(), pdf);
        return accept;
    });
    played.View().OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(played.Doubles().shell.Boxes().empty());

    accept = true;
    played.View().OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(PdfText(pdf).startsWith("Quorby Version D611 - Run on: "));
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
}

// The message names the file as the user typed it, also beyond ASCII, whatever the locale.
TEST_F(PrintPdfTest, FailedJobIsReportedAndChangesNothing) {
    QtShell shell("Quorby");
    QtPrintFramework shown{nullptr, shell};
    played.View().SetPrintFramework(&shown);
    played.Repaint();
    const QString target = dir.filePath(QString::fromUtf8("zoë/missing-folder/page.pdf"));
    shown.SetPdfOutput(target);
    const testsupport::LogCapture told("quorby.print=true");
    const QStringList texts = BoxTextsOf([&] { PrintDirect(); });
    const QString log = told.Of("quorby.print").join(" | ");
    EXPECT_TRUE(log.contains("the job could not start on " + target)) << log.toStdString();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toStdString(), ("The page could not be printed to " + target + ".").toStdString());
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
    EXPECT_FALSE(played.Doubles().shell.ExitCode().has_value());
    played.View().SetPrintFramework(&framework);
}

TEST_F(PrintPdfTest, WithoutPrintersTheDirectPrintGoesToAFileInHomeAndSaysWhere) {
    if (HasInstalledPrinter()) {
        GTEST_SKIP() << "a printer is installed: the direct print goes to it";
    }
    // A home folder named beyond ASCII: the box shows it as the player typed it.
    const QString home = dir.filePath(QString::fromUtf8("zoë"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    QtShell shell("Quorby");
    QtPrintFramework shown{nullptr, shell};
    played.View().SetPrintFramework(&shown);
    played.Repaint();
    const QStringList texts = BoxTextsOf([&] { PrintDirect(); });
    const QString expected = QDir(home).filePath("quorby-print.pdf");
    qputenv("HOME", oldHome);
    played.View().SetPrintFramework(&framework);

    EXPECT_TRUE(QFile::exists(expected));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toStdString(),
              ("No printer is installed, so the page was saved as a PDF file:\n" + expected).toStdString());
}

} // namespace
} // namespace quorby
