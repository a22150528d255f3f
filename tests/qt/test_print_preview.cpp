// The print preview: it shows the very page the print draws (compared pixel by pixel at the printer's
// resolution), starts with the stored page count and reports a changed one, keeps its two-page switch
// off for a one-page job, prints from its button, closes on Alt+F4 by itself, refuses in a round, and
// changes nothing of the game.
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/qt/print/PrintPreviewDialog.h"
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
    QtPrintFramework framework{nullptr, played.Doubles().shell};
    QString pdf;
    int previewRuns = 0;

    PrintPreviewTest() {
        pdf = dir.filePath("page.pdf");
        framework.SetPdfOutput(pdf);
        played.View().SetPrintFramework(&framework);
    }

    // Opens the preview, lets `inspect` work on it, and closes it as its Close button would.
    template <typename Inspect> void Preview(Inspect inspect) {
        framework.SetPreviewRunner([this, inspect](PrintPreviewDialog& dialog) {
            ++previewRuns;
            dialog.show();
            dialog.PreviewWidget().updatePreview();
            inspect(dialog);
            if (dialog.isVisible()) {
                dialog.CloseAction().trigger();
            }
        });
        played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    }
};

// The preview's page, rendered 1:1 from its scene, whose units are the printer's device pixels with the
// paper's corner at (0, 0).
QImage PreviewRegion(PrintPreviewDialog& dialog, const QRect& region) {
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

    Preview([&](PrintPreviewDialog& dialog) {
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
    Preview([&](PrintPreviewDialog& dialog) {
        auto* view = dialog.PreviewWidget().findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        dialog.resize(1024, 768); // as on a screen of 1280 x 960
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
                (zoom.steps > 0 ? dialog.ZoomInAction() : dialog.ZoomOutAction()).trigger();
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

TEST_F(PrintPreviewTest, StartsWithOnePageAndKeepsAnAbsentCountAbsent) {
    played.Repaint();
    Preview([](PrintPreviewDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.OnePageAction().isChecked());
        EXPECT_FALSE(dialog.TwoPagesAction().isEnabled());
        EXPECT_EQ(dialog.PreviewWidget().viewMode(), QPrintPreviewWidget::SinglePageView);
        EXPECT_EQ(dialog.PreviewWidget().pageCount(), 1);
        dialog.ZoomInAction().trigger();
        dialog.ZoomOutAction().trigger();
        dialog.OnePageAction().trigger();
    });
    EXPECT_EQ(framework.PreviewPages(), 0);
}

TEST_F(PrintPreviewTest, StartsWithTheStoredTwoPagesAndReportsTheChange) {
    framework.SetPreviewPages(2);
    played.Repaint();
    Preview([](PrintPreviewDialog& dialog) {
        EXPECT_TRUE(dialog.TwoPagesAction().isChecked());
        EXPECT_EQ(dialog.PreviewWidget().viewMode(), QPrintPreviewWidget::FacingPagesView);
        dialog.OnePageAction().trigger();
        EXPECT_EQ(dialog.PreviewWidget().viewMode(), QPrintPreviewWidget::SinglePageView);
    });
    EXPECT_EQ(framework.PreviewPages(), 1);
}

TEST_F(PrintPreviewTest, PrintButtonClosesThePreviewAndRunsThePrintCommand) {
    played.Repaint();
    int dialogs = 0;
    framework.SetDialogRunner([&](QPrinter&, const PrintInfo& info, QWidget*) {
        ++dialogs;
        EXPECT_FALSE(info.m_bPreview);
        return true;
    });
    Preview([](PrintPreviewDialog& dialog) { dialog.PrintAction().trigger(); });
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
}

// Alt with a button's underlined letter presses that button, as the keyboard reaches it.
TEST_F(PrintPreviewTest, AltWithAButtonsUnderlinedLetterPressesIt) {
    struct Case {
        Qt::Key letter;
        const char* button;
    };
    const Case cases[] = {{Qt::Key_P, "Print..."},
                          {Qt::Key_I, "Zoom In"},
                          {Qt::Key_U, "Zoom Out"},
                          {Qt::Key_O, "One Page"},
                          {Qt::Key_C, "Close"}};
    int dialogs = 0;
    framework.SetDialogRunner([&](QPrinter&, const PrintInfo&, QWidget*) {
        ++dialogs;
        return false; // cancelled: only the request counts here
    });
    played.Repaint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        framework.SetPreviewPages(2); // so that One Page has something to change
        dialogs = 0;
        bool visibleAfter = true;
        bool printRequested = false;
        qreal zoomBefore = 0;
        qreal zoomAfter = 0;
        QPrintPreviewWidget::ViewMode modeAfter = QPrintPreviewWidget::FacingPagesView;
        Preview([&](PrintPreviewDialog& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 60000));
            zoomBefore = dialog.PreviewWidget().zoomFactor();
            QTest::keyClick(dialog.windowHandle(), c.letter, Qt::AltModifier);
            // A button pressed from the keyboard shows itself pressed for a moment before it acts.
            (void)QTest::qWaitFor(
                [&] {
                    switch (c.letter) {
                    case Qt::Key_I:
                        return dialog.PreviewWidget().zoomFactor() > zoomBefore;
                    case Qt::Key_U:
                        return dialog.PreviewWidget().zoomFactor() < zoomBefore;
                    case Qt::Key_O:
                        return dialog.PreviewWidget().viewMode() == QPrintPreviewWidget::SinglePageView;
                    default:
                        return !dialog.isVisible();
                    }
                },
                60000);
            visibleAfter = dialog.isVisible();
            printRequested = dialog.PrintRequested();
            zoomAfter = dialog.PreviewWidget().zoomFactor();
            modeAfter = dialog.PreviewWidget().viewMode();
        });
        EXPECT_EQ(printRequested, c.letter == Qt::Key_P);
        EXPECT_EQ(dialogs, c.letter == Qt::Key_P ? 1 : 0) << "the print command ran";
        EXPECT_EQ(visibleAfter, c.letter != Qt::Key_P && c.letter != Qt::Key_C) << "the preview closed";
        if (c.letter == Qt::Key_I) {
            EXPECT_GT(zoomAfter, zoomBefore);
        } else if (c.letter == Qt::Key_U) {
            EXPECT_LT(zoomAfter, zoomBefore);
        } else if (visibleAfter) {
            EXPECT_EQ(zoomAfter, zoomBefore);
        }
        EXPECT_EQ(modeAfter == QPrintPreviewWidget::SinglePageView, c.letter == Qt::Key_O) << "one page";
    }
}

TEST_F(PrintPreviewTest, AltF4ClosesThePreviewOnly) {
    played.Repaint();
    QWidget mainWindow;
    bool mainClosed = false;
    mainWindow.show();
    QtPrintFramework owned{&mainWindow, played.Doubles().shell};
    owned.SetPdfOutput(pdf);
    played.View().SetPrintFramework(&owned);
    bool closedByKey = false;
    owned.SetPreviewRunner([&](PrintPreviewDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(dialog.windowHandle(), Qt::Key_F4, Qt::AltModifier);
            closedByKey = !dialog.isVisible();
            if (!closedByKey) {
                dialog.reject();
            }
        });
        dialog.exec();
    });
    played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    mainClosed = !mainWindow.isVisible();
    EXPECT_TRUE(closedByKey);
    EXPECT_FALSE(mainClosed);
    EXPECT_EQ(played.View().GetState(), STATE_INSTRUCTIONS);
}

TEST_F(PrintPreviewTest, MainWindowCloseRequestEndsThePreview) {
    played.Repaint();
    EXPECT_FALSE(framework.ClosePreview());
    bool closed = false;
    framework.SetPreviewRunner([&](PrintPreviewDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] { closed = framework.ClosePreview(); });
        dialog.exec();
    });
    played.View().OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(framework.ClosePreview());
}

TEST_F(PrintPreviewTest, RefusedInARoundAndChangesNothingOnTheRecap) {
    played.Repaint();
    played.Space();
    Preview([](PrintPreviewDialog&) {});
    EXPECT_EQ(previewRuns, 0);
    EXPECT_EQ(played.View().GetState(), STATE_ROUND_SHOWN);

    PlayedView recap;
    recap.View().SetPrintFramework(&framework);
    recap.Repaint();
    recap.PlayGames({70});
    const ScoreRecord before = recap.View().GetScoreRecord();
    framework.SetPreviewRunner([this](PrintPreviewDialog& dialog) {
        ++previewRuns;
        dialog.show();
        dialog.PreviewWidget().updatePreview();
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
