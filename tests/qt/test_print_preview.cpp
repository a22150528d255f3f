// The print preview: it shows the very page the print draws (compared pixel by pixel at the printer's
// resolution), takes the main window's place with the menu bar hidden and gives it back as it was,
// starts with the stored page count and reports a changed one, keeps its two-page switch off for a
// one-page job, prints from its button, answers its keys, ends on Escape, Alt+F4 and any close request
// of the main window without ending the program, refuses in a round, and changes nothing of the game.
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <gtest/gtest.h>

#include <QMenuBar>

#include "platform/qt/framework/QtFrameWindow.h"
#include "platform/qt/print/PrintPreviewPane.h"
#include "platform/qt/print/Printers.h"
#include "platform/qt/print/QtPrintFramework.h"
#include "test_print_support.h"

namespace quorby {
namespace {

using testing_print::PlayedView;

bool IsInk(QRgb p) {
    return qGray(p) < 160;
}

// Ink pixels of one image with no ink within a pixel in the other, over the ink of both.
double InkMismatch(const QImage& a, const QImage& b, int& ink) {
    const auto inkNear = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (image.rect().contains(p) && IsInk(image.pixel(p))) {
                    return true;
                }
            }
        }
        return false;
    };
    int mismatched = 0;
    ink = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = IsInk(a.pixel(x, y));
            const bool inB = IsInk(b.pixel(x, y));
            ink += (inA ? 1 : 0) + (inB ? 1 : 0);
            if ((inA && !inkNear(b, x, y)) || (inB && !inkNear(a, x, y))) {
                ++mismatched;
            }
        }
    }
    return ink == 0 ? 1.0 : static_cast<double>(mismatched) / ink;
}

struct PrintPreviewTest : ::testing::Test {
    PlayedView played;
    QTemporaryDir dir;
    CommandRouter router;
    QtFrameWindow frame{WS_CAPTION | WS_MAXIMIZE | FWS_ADDTOTITLE, router};
    QtPrintFramework framework{&frame, played.Doubles().shell};
    QString pdf;
    int previewRuns = 0;

    PrintPreviewTest() {
        pdf = dir.filePath("page.pdf");
        framework.SetPdfOutput(pdf);
        played.View().SetPrintFramework(&framework);
        frame.menuBar()->addMenu(QStringLiteral("&File"));
        frame.resize(1024, 768); // as on a screen of 1280 x 960
    }

    // Shows the main window and waits until it has the keyboard.
    void ShowFrame() {
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, 60000));
    }

    // Opens the preview, lets `inspect` work on it, and closes it as its Close button would.
    template <typename Inspect> void Preview(Inspect inspect) {
        framework.SetPreviewRunner([this, inspect](PrintPreviewPane& pane) {
            ++previewRuns;
            pane.PreviewWidget().updatePreview();
            inspect(pane);
            if (frame.Preview().IsOpen()) {
                pane.CloseButton().click();
            }
        });
        played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    }
};

// The preview's page, rendered 1:1 from its scene, whose units are the printer's device pixels with the
// paper's corner at (0, 0).
QImage PreviewRegion(PrintPreviewPane& dialog, const QRect& region) {
    auto* view = dialog.PreviewWidget().findChild<QGraphicsView*>();
    QImage image(region.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (view == nullptr) {
        return image;
    }
    QPainter painter(&image);
    view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(region.size())), QRectF(region));
    return image;
}

QImage PrintedRegion(const QString& pdf, const QString& stem, const QRect& region) {
    QProcess process;
    process.start("pdftoppm", {"-r", "1200", "-png", "-singlefile", "-x", QString::number(region.x()), "-y",
                               QString::number(region.y()), "-W", QString::number(region.width()), "-H",
                               QString::number(region.height()), pdf, stem});
    process.waitForFinished(60000);
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

TEST_F(PrintPreviewTest, ShowsThePageThePrintDraws) {
    played.Repaint();
    played.PlayGames({7, 0, 100});
    played.View().OnCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_TRUE(QFile::exists(pdf));
    const PrintFields printed = [&] {
        const PrintFields& f = played.View().GetPrintFields();
        PrintFields copy;
        copy.m_nPrintLeft = f.m_nPrintLeft;
        copy.m_nPrintTop = f.m_nPrintTop;
        copy.m_nPrintWidth = f.m_nPrintWidth;
        copy.m_nTableTop = f.m_nTableTop;
        copy.m_sizePrintChar = f.m_sizePrintChar;
        copy.m_rcPrintCell = f.m_rcPrintCell;
        return copy;
    }();

    const auto printer = MakePdfPrinter(pdf);
    const QPoint origin = printer->pageRect(QPrinter::DevicePixel).topLeft().toPoint() -
                          printer->paperRect(QPrinter::DevicePixel).topLeft().toPoint();
    const int h = printed.m_sizePrintChar.cy;
    const int left = origin.x() + printed.m_nPrintLeft - 20;
    const int width = printed.m_nPrintWidth + 40;
    // The header, the table and the first lines of the instructions.
    const QRect regions[] = {
        {left, origin.y() + printed.m_nPrintTop - 20, width, h + 40},
        {left, origin.y() + printed.m_nTableTop - 20, width, 5 * h + 40},
        {left, origin.y() + printed.m_rcPrintCell.top - 20, width, 4 * h + 40},
    };

    Preview([&](PrintPreviewPane& dialog) {
        // The preview drew the page anew: same fields as the printed one.
        EXPECT_EQ(played.View().GetPrintFields().m_nTableTop, printed.m_nTableTop);
        EXPECT_EQ(played.View().GetPrintFields().m_sizePrintChar, printed.m_sizePrintChar);
        int n = 0;
        for (const QRect& region : regions) {
            SCOPED_TRACE(n);
            const QImage shown = PreviewRegion(dialog, region);
            const QImage paper = PrintedRegion(pdf, dir.filePath(QString("region%1").arg(n++)), region);
            ASSERT_EQ(shown.size(), paper.size());
            int ink = 0;
            EXPECT_LT(InkMismatch(shown, paper, ink), 0.02);
            EXPECT_GT(ink, 1000);
        }
    });
    EXPECT_EQ(previewRuns, 1);
}

// The screen shows every grid line at every zoom, as the paper does, although each is a single printer
// pixel wide: read on the preview's own rendered pixels, where each line lies on the screen.
TEST_F(PrintPreviewTest, ShowsEveryGridLineAtEveryZoom) {
    played.Repaint();
    played.PlayGames({7, 0, 100});
    const auto printer = MakePdfPrinter(pdf);
    const QPointF origin = printer->pageRect(QPrinter::DevicePixel).topLeft() -
                           printer->paperRect(QPrinter::DevicePixel).topLeft();
    Preview([&](PrintPreviewPane& dialog) {
        auto* view = dialog.PreviewWidget().findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        const PrintFields& f = played.View().GetPrintFields();
        const int L = f.m_nPrintLeft, cw = f.m_nColWidth, h = f.m_sizePrintChar.cy, T0 = f.m_nTableTop;
        const int Y = T0 + 5 * h; // three games
        // Whether a line shows near its place on the screen, along a stretch of it between two page
        // points: every screen pixel of the stretch has grey within one pixel across the line.
        const auto shows = [&](const QImage& screen, QPointF a, QPointF b, bool vertical, int& seen) {
            const QPoint sa = view->mapFromScene(a + origin), sb = view->mapFromScene(b + origin);
            const int from = vertical ? sa.y() : sa.x(), to = vertical ? sb.y() : sb.x();
            const int across = vertical ? sa.x() : sa.y();
            if (across < 1 || across >= (vertical ? screen.width() : screen.height()) - 1) {
                return true; // scrolled out of sight at this zoom
            }
            for (int along = from; along <= to; ++along) {
                if (along < 0 || along >= (vertical ? screen.height() : screen.width())) {
                    continue;
                }
                bool grey = false;
                for (int d = -1; d <= 1 && !grey; ++d) {
                    const QPoint p = vertical ? QPoint(across + d, along) : QPoint(along, across + d);
                    grey = qGray(screen.pixel(p)) < 200;
                }
                if (!grey) {
                    return false;
                }
                ++seen;
            }
            return true;
        };
        struct Zoom {
            const char* name;
            int steps; // Zoom In steps from the fitted page; negative: Zoom Out
        };
        for (const Zoom zoom :
             {Zoom{"fitted", 0}, Zoom{"zoomed out", -2}, Zoom{"zoomed in", 5}, Zoom{"zoomed far in", 15}}) {
            SCOPED_TRACE(zoom.name);
            dialog.PreviewWidget().fitInView();
            for (int i = 0; i < std::abs(zoom.steps); ++i) {
                (zoom.steps > 0 ? dialog.ZoomInButton() : dialog.ZoomOutButton()).click();
            }
            // Centred on the table's top left, so that some of the table is in sight at every zoom.
            view->centerOn(QPointF(L + 2 * cw, T0 + 2 * h) + origin);
            QApplication::processEvents();
            const QImage screen = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int seen = 0;
            // The verticals, along the last row, where all six stand; the horizontals, across the third
            // column, where all of them run.
            for (int k = 0; k <= 5; ++k) {
                EXPECT_TRUE(shows(screen, QPointF(L + k * cw, Y - h * 0.8), QPointF(L + k * cw, Y - h * 0.2),
                                  true, seen))
                    << "vertical " << k;
            }
            for (const int y : {T0, T0 + h, T0 + 2 * h, T0 + 3 * h, T0 + 4 * h, T0 + 5 * h}) {
                EXPECT_TRUE(shows(screen, QPointF(L + 2.2 * cw, y), QPointF(L + 2.8 * cw, y), false, seen))
                    << "horizontal at " << y;
            }
            EXPECT_GT(seen, 10) << "some of the grid is in sight";
        }
    });
}

// The pane fills the main window below its caption, in the place of the menu bar and the view; closing
// it gives the window back as it was, the view with the keyboard at its old size.
TEST_F(PrintPreviewTest, TakesTheMainWindowsPlaceAndGivesItBack) {
    played.Repaint();
    ShowFrame();
    QtViewWidget& view = frame.ViewWidget();
    const QRect viewBefore = view.geometry();
    ASSERT_TRUE(frame.menuBar()->isVisible());
    Preview([&](PrintPreviewPane& pane) {
        EXPECT_TRUE(pane.isVisible());
        EXPECT_EQ(pane.parentWidget(), &frame);
        EXPECT_EQ(pane.geometry(), frame.contentsRect());
        EXPECT_FALSE(frame.menuBar()->isVisible());
        EXPECT_FALSE(view.isVisible());
        EXPECT_TRUE(pane.isAncestorOf(QApplication::focusWidget())) << "the preview has the keyboard";
        EXPECT_LT(pane.PrintButton().geometry().bottom(), pane.PreviewWidget().geometry().top())
            << "the buttons along the top";
        frame.resize(900, 700);
        EXPECT_EQ(pane.geometry(), frame.contentsRect()) << "it follows the window's size";
        frame.resize(1024, 768);
    });
    EXPECT_TRUE(frame.menuBar()->isVisible());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.geometry(), viewBefore);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.hasFocus(); }, 30000)) << "the view has the keyboard again";
}

TEST_F(PrintPreviewTest, StartsWithOnePageAndKeepsAnAbsentCountAbsent) {
    played.Repaint();
    Preview([](PrintPreviewPane& pane) {
        EXPECT_EQ(pane.PreviewPages(), 1);
        EXPECT_FALSE(pane.TwoPagesButton().isEnabled());
        EXPECT_EQ(pane.PreviewWidget().viewMode(), QPrintPreviewWidget::SinglePageView);
        EXPECT_EQ(pane.PreviewWidget().pageCount(), 1);
        pane.ZoomInButton().click();
        pane.ZoomOutButton().click();
        pane.OnePageButton().click();
    });
    EXPECT_EQ(framework.PreviewPages(), 0);
}

TEST_F(PrintPreviewTest, StartsWithTheStoredTwoPagesAndReportsTheChange) {
    framework.SetPreviewPages(2);
    played.Repaint();
    Preview([](PrintPreviewPane& pane) {
        EXPECT_EQ(pane.PreviewPages(), 2);
        EXPECT_EQ(pane.PreviewWidget().viewMode(), QPrintPreviewWidget::FacingPagesView);
        pane.OnePageButton().click();
        EXPECT_EQ(pane.PreviewWidget().viewMode(), QPrintPreviewWidget::SinglePageView);
    });
    EXPECT_EQ(framework.PreviewPages(), 1);
}

TEST_F(PrintPreviewTest, PrintButtonClosesThePreviewAndRunsThePrintCommand) {
    played.Repaint();
    int dialogs = 0;
    framework.SetDialogRunner([&](QPrinter&, const PrintInfo& info, QWidget*) {
        ++dialogs;
        EXPECT_FALSE(info.m_bPreview);
        EXPECT_FALSE(frame.Preview().IsOpen()) << "the preview closed first";
        return true;
    });
    Preview([](PrintPreviewPane& pane) { pane.PrintButton().click(); });
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
}

// The keys as the window system delivers them to the main window: Alt with a button's underlined
// letter presses that button, Tab moves the keyboard on, Escape and Alt+F4 close the preview.
TEST_F(PrintPreviewTest, AnswersItsKeys) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Alt+P: Print...", Qt::Key_P, Qt::AltModifier}, {"Alt+I: Zoom In", Qt::Key_I, Qt::AltModifier},
        {"Alt+U: Zoom Out", Qt::Key_U, Qt::AltModifier}, {"Alt+O: One Page", Qt::Key_O, Qt::AltModifier},
        {"Alt+C: Close", Qt::Key_C, Qt::AltModifier},    {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier},         {"Tab", Qt::Key_Tab, Qt::NoModifier}};
    int dialogs = 0;
    framework.SetDialogRunner([&](QPrinter&, const PrintInfo&, QWidget*) {
        ++dialogs;
        return false; // cancelled: only the request counts here
    });
    played.Repaint();
    ShowFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framework.SetPreviewPages(2); // so that One Page has something to change
        dialogs = 0;
        bool openAfter = true;
        bool printRequested = false;
        bool focusMoved = false;
        qreal zoomBefore = 0;
        qreal zoomAfter = 0;
        QPrintPreviewWidget::ViewMode modeAfter = QPrintPreviewWidget::FacingPagesView;
        Preview([&](PrintPreviewPane& pane) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return pane.PreviewWidget().hasFocus(); }, 30000))
                << "the page has the keyboard first";
            zoomBefore = pane.PreviewWidget().zoomFactor();
            QTest::keyClick(frame.windowHandle(), c.key, c.modifiers);
            // A button pressed from the keyboard shows itself pressed for a moment before it acts.
            (void)QTest::qWaitFor(
                [&] {
                    switch (c.key) {
                    case Qt::Key_I:
                        return pane.PreviewWidget().zoomFactor() > zoomBefore;
                    case Qt::Key_U:
                        return pane.PreviewWidget().zoomFactor() < zoomBefore;
                    case Qt::Key_O:
                        return pane.PreviewWidget().viewMode() == QPrintPreviewWidget::SinglePageView;
                    case Qt::Key_Tab:
                        return !pane.PreviewWidget().hasFocus();
                    default:
                        return !frame.Preview().IsOpen();
                    }
                },
                30000);
            openAfter = frame.Preview().IsOpen();
            printRequested = pane.PrintRequested();
            zoomAfter = pane.PreviewWidget().zoomFactor();
            modeAfter = pane.PreviewWidget().viewMode();
            focusMoved = pane.isAncestorOf(QApplication::focusWidget()) && !pane.PreviewWidget().hasFocus();
        });
        const bool closes =
            c.key == Qt::Key_P || c.key == Qt::Key_C || c.key == Qt::Key_Escape || c.key == Qt::Key_F4;
        EXPECT_EQ(printRequested, c.key == Qt::Key_P);
        EXPECT_EQ(dialogs, c.key == Qt::Key_P ? 1 : 0) << "the print command ran";
        EXPECT_EQ(openAfter, !closes) << "the preview closed";
        EXPECT_TRUE(frame.isVisible()) << "the program goes on";
        if (c.key == Qt::Key_Tab) {
            EXPECT_TRUE(focusMoved) << "the keyboard moved on to a button";
        }
        if (c.key == Qt::Key_I) {
            EXPECT_GT(zoomAfter, zoomBefore);
        } else if (c.key == Qt::Key_U) {
            EXPECT_LT(zoomAfter, zoomBefore);
        } else if (c.key == Qt::Key_Tab) {
            EXPECT_EQ(zoomAfter, zoomBefore);
        }
        EXPECT_EQ(modeAfter == QPrintPreviewWidget::SinglePageView, c.key == Qt::Key_O) << "one page";
    }
}

// Zoomed in, the page keys (wherever the keyboard is in the pane) and the wheel scroll the page, so
// that every part of it can be reached.
TEST_F(PrintPreviewTest, ZoomedInPageScrollsByKeysAndWheel) {
    played.Repaint();
    ShowFrame();
    Preview([&](PrintPreviewPane& pane) {
        for (int i = 0; i < 6; ++i) {
            pane.ZoomInButton().click();
        }
        auto* page = pane.PreviewWidget().findChild<QGraphicsView*>();
        ASSERT_NE(page, nullptr);
        QScrollBar* down = page->verticalScrollBar();
        ASSERT_GT(down->maximum(), 0) << "the zoomed page is larger than the pane";
        pane.ZoomInButton().setFocus();
        QTest::keyClick(frame.windowHandle(), Qt::Key_Home);
        EXPECT_TRUE(QTest::qWaitFor([&] { return down->value() == down->minimum(); }, 30000)) << "Home";
        QTest::keyClick(frame.windowHandle(), Qt::Key_PageDown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return down->value() > down->minimum(); }, 30000)) << "Page Down";
        const int afterKey = down->value();
        const QPoint middle = page->viewport()->rect().center();
        QWheelEvent wheel(middle, page->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(page->viewport(), &wheel);
        EXPECT_LT(down->value(), afterKey) << "the wheel, up again";
        QTest::keyClick(frame.windowHandle(), Qt::Key_End);
        EXPECT_TRUE(QTest::qWaitFor([&] { return down->value() == down->maximum(); }, 30000)) << "End";
    });
}

// A close request of the main window (the window manager's, File > Exit's) ends the preview only, and
// the game's keys send nothing while it shows.
TEST_F(PrintPreviewTest, MainWindowCloseRequestEndsThePreviewOnly) {
    played.Repaint();
    ShowFrame();
    int exits = 0;
    struct ExitTarget final : CommandTarget {
        int& count;
        explicit ExitTarget(int& c) : count(c) {}
        bool OnCommand(int id) override { return id == ID_APP_EXIT && (++count, true); }
        bool OnUpdateCommand(int id, CmdUI& ui) override {
            ui.Enable(true);
            return id == ID_APP_EXIT;
        }
    } exitTarget(exits);
    router.SetRoute({&exitTarget});
    frame.BuildAccelerators(std::vector<Accelerator>{{FCONTROL, 'Q', ID_APP_EXIT}});
    Preview([&](PrintPreviewPane&) {
        QTest::keyClick(frame.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(frame.close() == false);
        EXPECT_FALSE(frame.Preview().IsOpen());
    });
    EXPECT_EQ(exits, 0) << "the game's keys are off while the preview shows";
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(previewRuns, 1);
    QTest::keyClick(frame.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(exits, 1) << "and on again after";
}

TEST_F(PrintPreviewTest, RefusedInARoundAndChangesNothingOnTheRecap) {
    played.Repaint();
    played.Space();
    Preview([](PrintPreviewPane&) {});
    EXPECT_EQ(previewRuns, 0);
    EXPECT_EQ(played.View().GetState(), STATE_ROUND_SHOWN);

    PlayedView recap;
    recap.View().SetPrintFramework(&framework);
    recap.Repaint();
    recap.PlayGames({70});
    const ScoreRecord before = recap.View().GetScoreRecord();
    framework.SetPreviewRunner([this](PrintPreviewPane& pane) {
        ++previewRuns;
        pane.PreviewWidget().updatePreview();
    });
    recap.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewRuns, 1);
    EXPECT_EQ(recap.View().GetState(), STATE_RECAP);
    EXPECT_EQ(recap.View().GetScoreRecord().m_aGameScore, before.m_aGameScore);
    EXPECT_EQ(recap.View().GetScoreRecord().m_aTotalScore, before.m_aTotalScore);
    EXPECT_EQ(recap.View().GetScoreRecord().m_nGames, before.m_nGames);
    EXPECT_FALSE(QFile::exists(pdf)); // a preview prints nothing
}

} // namespace
} // namespace quorby
