// The framework with a recording view: when the view repaints, what reaches it from keys, the mouse and
// the timer, the immediate flush of client surfaces, and the command route's order.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QRegularExpression>
#include <functional>

#include <QScreen>
#include <algorithm>

#include "app/AppResources.h"
#include "app/MainFrame.h"
#include "app/QuorbyDoc.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/LogCapture.h"

namespace quorby {
namespace {

// A document that handles one command id.
class RoutedDoc final : public Document {
  public:
    explicit RoutedDoc(EventLog& log) : m_log(log) {}
    bool OnCommand(int id) override {
        if (id != handled) {
            return false;
        }
        m_log.Add("doc command " + std::to_string(id));
        return true;
    }
    bool OnUpdateCommand(int id, CmdUI&) override { return id == handled; }
    int handled = ID_EDIT_COPY;

  private:
    EventLog& m_log;
};

// An application whose template holds the recording view.
class StubApp final : public App {
  public:
    StubApp(AppFramework& framework, EventLog& log) : App(framework), m_log(log) {}
    bool InitInstance() override {
        DocTemplate t;
        t.resources = &MainFrameResources();
        t.createDocument = [this] { return std::make_unique<RoutedDoc>(m_log); };
        t.createFrame = [] { return std::make_unique<CMainFrame>(); };
        t.createView = [this](const ViewServices& s) { return std::make_unique<StubView>(s, m_log); };
        Framework().AddDocTemplate(std::move(t));
        CommandLineInfo info;
        if (!Framework().ProcessShellCommand(info)) {
            return false;
        }
        Framework().ShowMainWindow();
        return true;
    }

  private:
    EventLog& m_log;
};

struct ViewWindowTest : ::testing::Test {
    TempHome home;
    EventLog log;
    RecordingSoundPlayer sound{log};
    QtAppHost host{"Quorby", sound, {}};
    StubApp app{host.Framework(), log};

    void SetUp() override {
        ASSERT_TRUE(host.Start(app));
        QApplication::processEvents();
    }
    QtViewWidget& Widget() { return host.Frame()->ViewWidget(); }
    StubView& View() { return static_cast<StubView&>(*host.GetView()); }
    std::vector<std::string> Lines(std::string_view prefix) const { return log.WithPrefix(prefix); }
};

TEST_F(ViewWindowTest, RepaintRunsAtShowAndInvalidationButNotForTheProgramsOwnFlushes) {
    EXPECT_EQ(Widget().RepaintCount(), 1);
    { // a handler's drawing reaches the screen at release, without a repaint
        auto s = Widget().OpenClientSurface();
        const Brush red(MakeColor(255, 0, 0));
        s->SelectBrush(&red);
        s->Rectangle(Rect{0, 0, 10, 10});
    }
    QApplication::processEvents();
    EXPECT_EQ(Widget().RepaintCount(), 1);
    EXPECT_EQ(Widget().BackingImage().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(Widget().BackingImage().pixelColor(50, 50), QColor(0, 0, 255)) << "the repaint's fill";
    Widget().update();
    QApplication::processEvents();
    EXPECT_EQ(Widget().RepaintCount(), 1);
    host.RunCommand(ID_FILE_NEW);
    const testsupport::LogCapture told("quorby.desktop=true");
    Widget().repaint();
    EXPECT_EQ(Widget().RepaintCount(), 2);
    const QStringList lines = told.Of("quorby.desktop");
    ASSERT_EQ(lines.size(), 1) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].contains(QRegularExpression("the view repaints \\d+x\\d+ device pixels into the "
                                                     "window's (16|24|30|32)-bit store")))
        << lines[0].toStdString();
    EXPECT_EQ(Widget().BackingImage().pixelColor(5, 5), QColor(0, 0, 255)) << "the repaint drew it again";
}

TEST_F(ViewWindowTest, TheClientIsTheViewsWidgetAndTheWindowFillsTheScreen) {
    const Rect rc = Widget().GetClientRect();
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.Width(), Widget().width());
    EXPECT_EQ(rc.Height(), Widget().height());
    // The offscreen platform adds a frame of its own inside the available area.
    const QRect available = host.Frame()->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(host.Frame()->geometry()));
    EXPECT_GE(host.Frame()->width(), available.width() - 8);
    EXPECT_GE(host.Frame()->height(), available.height() - 8);
    EXPECT_TRUE(host.Frame()->isMaximized());
    Widget().SetMainWindowText("caption text");
    EXPECT_EQ(host.Frame()->windowTitle(), "caption text");
}

TEST_F(ViewWindowTest, KeysReachTheViewAsVirtualKeysWithAutoRepeats) {
    QTest::keyClick(&Widget(), Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&Widget(), &repeat);
    QTest::keyClick(&Widget(), Qt::Key_A);
    QTest::keyClick(&Widget(), Qt::Key_F, Qt::AltModifier); // a system key: the menu's
    EXPECT_EQ(Lines("key"), (std::vector<std::string>{"key 32 1 0", "key 32 1 16384", "key 65 1 0"}));
}

// What the frame is told when a window manager moves it.
void MovedByWindowManager(QtFrameWindow& frame) {
    QMoveEvent move(frame.pos() + QPoint(5, 5), frame.pos());
    QApplication::sendEvent(&frame, &move);
}

// F10 selects the menu bar as a tap of Alt does: Down then opens the File menu. Without either, Down
// opens nothing.
TEST_F(ViewWindowTest, F10SelectsTheMenuBarAsAltDoes) {
    QtFrameWindow& frame = *host.Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, 60000));
    QWindow* window = frame.windowHandle();
    struct Case {
        const char* name;
        std::function<void()> select;
        bool opens;
    };
    const Case cases[] = {
        {"F10", [&] { QTest::keyClick(window, Qt::Key_F10); }, true},
        {"Alt",
         [&] {
             QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
         },
         true},
        {"nothing", [] {}, false},
        // The window manager took a key or a button that went with Alt: it acted on the frame while Alt
        // was down, or its answer came just after the release.
        {"Alt with a move while held",
         [&] {
             QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
             MovedByWindowManager(frame);
             QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
         },
         false},
        {"Alt with a move just after",
         [&] {
             QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
             MovedByWindowManager(frame);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        QTest::keyClick(window, Qt::Key_Down);
        if (c.opens) {
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 60000);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu != nullptr, c.opens);
        if (menu != nullptr) {
            EXPECT_EQ(menu->title(), "&File");
            // Escape closes the menu, and Escape again leaves the bar's selection.
            QTest::keyClick(window, Qt::Key_Escape);
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 60000);
            QTest::keyClick(window, Qt::Key_Escape);
        }
    }
    const std::vector<std::string> keys = Lines("key");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "key 121 1 0"), 0)
        << "F10 is the menu bar's, not the view's";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "key 40 1 0"), 3) << "only the Downs without a selection";
}

TEST_F(ViewWindowTest, OnlySingleLeftPressesReachTheView) {
    QTest::mouseClick(&Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseClick(&Widget(), Qt::RightButton, Qt::NoModifier, QPoint(31, 41));
    QTest::mouseDClick(&Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(32, 42));
    QTest::mouseClick(&Widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(33, 43));
    EXPECT_EQ(Lines("click"), (std::vector<std::string>{"click 1 30 40", "click 5 33 43"}))
        << "a double click's press is not delivered";
}

TEST_F(ViewWindowTest, TimerTicksKeepComingBehindAModalBoxAndRestartOnASecondStart) {
    ASSERT_TRUE(Widget().SetTimer(1, 20));
    ASSERT_TRUE(Widget().SetTimer(1, 20)); // restarts; still one timer
    int ticksInBox = 0;
    WhenModal([&](QWidget* box) {
        // A starved machine may be slow to deliver ticks: wait for three, generously.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Lines("timer").size() >= 3; }, 60000));
        ticksInBox = static_cast<int>(Lines("timer").size());
        QTest::keyClick(box, Qt::Key_Return);
    });
    host.GetShell().AppMessageBox("Behind the box");
    EXPECT_GE(ticksInBox, 3);
    Widget().KillTimer(1);
    const std::size_t after = Lines("timer").size();
    // A timer of the same interval that keeps running: once it has ticked three times, the view's timer
    // would have ticked too had it survived, however slowly the machine delivers ticks.
    int probeTicks = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probeTicks >= 3; }, 30000));
    EXPECT_EQ(Lines("timer").size(), after);
    const std::vector<std::string> ticks = Lines("timer");
    EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [](const std::string& l) { return l == "timer 1"; }));
}

TEST_F(ViewWindowTest, CommandsGoToTheViewFirstThenTheDocumentAndDisabledOnesDoNotRun) {
    View().handled = ID_EDIT_COPY; // both the view and the document handle it: the view wins
    host.RunCommand(ID_EDIT_COPY);
    View().handled = -1;
    host.RunCommand(ID_EDIT_COPY);
    View().handled = ID_EDIT_PASTE;
    View().enabled = false;
    host.RunCommand(ID_EDIT_PASTE);
    EXPECT_FALSE(host.IsCommandEnabled(ID_EDIT_PASTE));
    EXPECT_FALSE(host.IsCommandEnabled(ID_EDIT_CUT)) << "nobody handles it";
    EXPECT_EQ(log.WithAnyPrefix({"view command", "doc command"}),
              (std::vector<std::string>{"view command 57634", "doc command 57634"}));
}

TEST_F(ViewWindowTest, CtrlPReachesTheViewThroughTheAcceleratorTable) {
    View().handled = ID_FILE_PRINT;
    QTest::keyClick(&Widget(), Qt::Key_P, Qt::ControlModifier);
    View().enabled = false;
    QTest::keyClick(&Widget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Lines("view command"), std::vector<std::string>{"view command 57607"});
    EXPECT_TRUE(Lines("key 80").empty()) << "an accelerator is no key press for the view";
}

// Counts the pixels of one colour in a picture of the widget.
int PixelsOf(QWidget& widget, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The offscreen platform draws no title bar, as a display without a window manager: the frame shows
// the caption in a strip of its own, above the menu bar, and the view fills what is left.
TEST_F(ViewWindowTest, WithoutATitleBarTheCaptionStripShowsTheTitleAboveTheMenuBar) {
    QtFrameWindow& frame = *host.Frame();
    ASSERT_TRUE(frame.Keeper().CaptionShown());
    CaptionStrip& strip = frame.Keeper().Caption();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.geometry(), QRect(0, 0, frame.width(), strip.StripHeight()));
    EXPECT_EQ(frame.menuBar()->geometry().top(), strip.height());
    EXPECT_EQ(Widget().geometry().top(), frame.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(Widget().geometry().bottom(), frame.rect().bottom());
    EXPECT_EQ(Widget().width(), frame.width());
    EXPECT_EQ(Widget().RepaintCount(), 1) << "the first repaint came at the final size";

    strip.repaint();
    EXPECT_EQ(strip.ShownText(), "Quorby - Untitled") << "the framework's title";
    Widget().SetMainWindowText("caption text");
    QApplication::processEvents();
    EXPECT_EQ(strip.ShownText(), "caption text");
    const QPalette palette = strip.palette();
    const int background = PixelsOf(strip, palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_GT(background, strip.width());
    // The text's ink: every pixel the title's glyphs touched, their smoothed edges included.
    EXPECT_GT(strip.width() * strip.height() - background, 100);
    EXPECT_GT(PixelsOf(strip, palette.color(QPalette::Active, QPalette::HighlightedText)), 0);

    Widget().SetMainWindowText(std::string(400, 'W'));
    strip.repaint();
    EXPECT_TRUE(strip.ShownText().endsWith(QChar(0x2026))) << "elided";
    EXPECT_LE(strip.fontMetrics().horizontalAdvance(strip.ShownText()), strip.width());

    const QRect before = frame.geometry();
    QTest::mousePress(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
    QTest::mouseMove(&strip, QPoint(200, 60));
    QTest::mouseRelease(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
    QTest::mouseDClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
    EXPECT_EQ(frame.geometry(), before);
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_TRUE(Lines("click").empty()) << "no press on the strip reaches the view";
}

// The frame cannot be resized (min = max size), and goes back when moved or minimised.
TEST_F(ViewWindowTest, TheFrameKeepsItsSizePlaceAndState) {
    QtFrameWindow& frame = *host.Frame();
    const QRect available = frame.screen()->availableGeometry();
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_EQ(frame.frameGeometry().size(), available.size()) << "the fixed size fills the area";
    const QSize size = frame.size();

    frame.move(available.topLeft() + QPoint(120, 80));
    (void)QTest::qWaitFor([&] { return frame.frameGeometry().topLeft() == available.topLeft(); }, 60000);
    EXPECT_EQ(frame.frameGeometry().topLeft(), available.topLeft());
    frame.resize(500, 400);
    EXPECT_EQ(frame.size(), size);
    frame.setWindowState(Qt::WindowMinimized);
    (void)QTest::qWaitFor([&] { return !frame.isMinimized() && frame.isMaximized(); }, 60000);
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(frame.size(), size);
}

// A view that keeps the points its presses arrive at.
class PressView final : public View {
  public:
    void OnDraw(Surface&) override {}
    void OnLButtonDown(unsigned, Point p) override { presses.push_back(p); }
    std::vector<Point> presses;
};

void PressAt(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Up to 1920 x 1200 the game draws 1:1; a 4K client is laid out at half size and drawn twice as large.
TEST(ViewWindowScale, ALargeClientIsLaidOutSmallerAndDrawnMagnified) {
    struct Case {
        QSize widget;
        Size client;
        QPoint press;
        Point reaches;
    };
    const Case cases[] = {
        {{1920, 1200}, {1920, 1200}, {1919, 1199}, {1919, 1199}},
        {{3840, 2160}, {1920, 1080}, {2000, 1000}, {1000, 500}},
        {{3840, 2160}, {1920, 1080}, {2001, 1001}, {1000, 500}}, // truncated, as the drawing covers it
    };
    for (const Case& c : cases) {
        QtViewWidget widget;
        PressView view;
        widget.SetView(&view);
        widget.resize(c.widget);
        const Rect rc = widget.GetClientRect();
        EXPECT_EQ(rc.Width(), c.client.cx) << c.widget.width();
        EXPECT_EQ(rc.Height(), c.client.cy) << c.widget.width();
        PressAt(widget, c.press);
        ASSERT_EQ(view.presses.size(), 1u);
        EXPECT_EQ(view.presses[0].x, c.reaches.x) << c.press.x();
        EXPECT_EQ(view.presses[0].y, c.reaches.y) << c.press.y();
    }
}

// Before the window is shown the view keeps its pixels itself; once shown they are the backing store's.
TEST(ViewWindowScale, PixelsOfADrawnRectangleLandAtTwiceTheCoordinatesOnA4KClient) {
    for (const bool shown : {false, true}) {
        QtViewWidget widget;
        PressView view;
        widget.SetView(&view);
        widget.resize(3840, 2160);
        if (shown) {
            widget.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 30000));
        }
        {
            auto s = widget.OpenClientSurface();
            const Brush red(MakeColor(255, 0, 0));
            const Pen green(MakeColor(0, 255, 0));
            s->SelectBrush(&red);
            s->SelectPen(&green);
            s->Rectangle(Rect{10, 20, 30, 40});
        }
        const QImage image = widget.BackingImage();
        ASSERT_EQ(image.size(), QSize(3840, 2160));
        const QColor white(255, 255, 255), red(255, 0, 0), green(0, 255, 0);
        const std::pair<QPoint, QColor> expected[] = {
            {{20, 40}, green}, {{21, 41}, green}, {{22, 42}, red},
            {{57, 77}, red},   {{58, 78}, green}, {{59, 79}, green},
        };
        for (const auto& [at, colour] : expected) {
            EXPECT_EQ(image.pixelColor(at), colour) << at.x() << "," << at.y() << (shown ? " shown" : "");
        }
        if (!shown) {
            EXPECT_EQ(image.pixelColor(19, 39), white) << "the default background";
            EXPECT_EQ(image.pixelColor(60, 80), white);
        }
    }
}

// A magnified client can leave a last device column and row that no client pixel covers: they show
// the window's default background after a repaint, whatever the backing store held.
TEST(ViewWindowScale, DevicePixelsBeyondTheMagnifiedClientAreWhite) {
    const struct {
        QSize widget;
        QPoint uncovered; // a pixel of the last column or row
    } cases[] = {
        {{3841, 2161}, {1000, 2160}}, // the width sets the magnification: a row is left
        {{3000, 2401}, {2999, 1000}}, // the height sets it: a column is left
    };
    for (const auto& c : cases) {
        QtViewWidget widget;
        PressView view;
        widget.SetView(&view);
        widget.resize(c.widget);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 30000));
        widget.Invalidate();
        widget.repaint();
        const QImage shown = widget.BackingImage();
        ASSERT_EQ(shown.size(), c.widget);
        EXPECT_EQ(shown.pixelColor(c.uncovered), QColor(255, 255, 255)) << c.widget.width();
    }
}

// A sound player that notes how often the view's drawing had been shown when each cue began.
class ShowsAtCue final : public SoundPlayer {
  public:
    explicit ShowsAtCue(const QtViewWidget& widget) : m_widget(widget) {}
    void PlaySoundResource(int) override { shownAtCue.push_back(m_widget.ShowCount()); }
    std::vector<int> shownAtCue;

  private:
    const QtViewWidget& m_widget;
};

// A tick that draws, plays a cue and draws twice more, as a decided round does.
class CueView final : public View {
  public:
    explicit CueView(QtViewWidget& widget) : m_widget(widget) {}
    void OnDraw(Surface&) override {}
    void OnTimer(int) override {
        m_widget.KillTimer(1);
        Fill(Rect{0, 0, 10, 10}, MakeColor(255, 0, 0));
        m_widget.PlaySoundResource(1);
        Fill(Rect{20, 0, 30, 10}, MakeColor(0, 255, 0));
        Fill(Rect{40, 0, 50, 10}, MakeColor(0, 0, 255));
        ++ticks;
    }
    int ticks = 0;

  private:
    void Fill(const Rect& rc, Color colour) {
        const Brush brush(colour);
        const Pen pen(colour);
        auto s = m_widget.OpenClientSurface();
        s->SelectBrush(&brush);
        s->SelectPen(&pen);
        s->Rectangle(rc);
    }
    QtViewWidget& m_widget;
};

// A handler's drawing is shown before each cue it plays and at its end; its surfaces in between are
// shown together. Outside a handler every surface is shown as it goes. Where a compositor may miss a
// flush (anywhere but X11 without a compositing manager, offscreen too), each is flushed once more,
// together with those that came before the repeat.
TEST(ViewWindowShowing, AHandlersDrawingIsShownBeforeItsCuesAndAtItsEnd) {
    QtViewWidget widget;
    CueView view(widget);
    ShowsAtCue sound(widget);
    widget.SetView(&view);
    widget.SetSoundPlayer(&sound);
    widget.resize(200, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 30000));
    {
        auto s = widget.OpenClientSurface();
        s->Rectangle(Rect{60, 20, 70, 30});
    }
    EXPECT_TRUE(widget.RepeatPending()) << "a lone showing is flushed again too, twice";
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.RepeatCount() == 2 && !widget.RepeatPending(); }, 30000));
    const int before = widget.ShowCount();
    ASSERT_TRUE(widget.SetTimer(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.ticks == 1; }, 30000));
    EXPECT_EQ(sound.shownAtCue, std::vector<int>{before + 1}) << "the first drawing was shown before the cue";
    EXPECT_EQ(widget.ShowCount(), before + 2) << "the two drawings after it were shown together";
    // The cue did not block: both showings came before the repeats, which flush them together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.RepeatCount() == 4 && !widget.RepeatPending(); }, 30000));
    EXPECT_EQ(widget.ShowCount(), before + 2) << "the repeat is no new showing";
    const QImage shown = widget.BackingImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(25, 5), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(45, 5), QColor(0, 0, 255));
    {
        auto s = widget.OpenClientSurface();
        s->Rectangle(Rect{60, 0, 70, 10});
    }
    EXPECT_EQ(widget.ShowCount(), before + 3) << "outside a handler a surface is shown as it goes";
}

// A view whose tick fills scattered small rectangles, as a tick erases seven cells, draws seven others
// and redraws the scoreboard's six boxes.
class ScatterView final : public View {
  public:
    explicit ScatterView(QtViewWidget& widget) : m_widget(widget) {}
    void OnDraw(Surface&) override {}
    void OnTimer(int) override {
        m_widget.KillTimer(1);
        const Brush brush(MakeColor(255, 255, 0));
        auto s = m_widget.OpenClientSurface();
        s->SelectBrush(&brush);
        for (const Rect& rc : rects) {
            s->Rectangle(rc);
        }
        ++ticks;
    }
    std::vector<Rect> rects;
    int ticks = 0;

  private:
    QtViewWidget& m_widget;
};

qint64 AreaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) {
        area += qint64{r.width()} * r.height();
    }
    return area;
}

// More rectangles than the canvas keeps apart are merged where that adds the fewest pixels: the flush
// holds little more than what was drawn, never the box around all of it.
TEST(ViewWindowShowing, ScatteredDrawingIsFlushedAsTightRectangles) {
    QtViewWidget widget;
    ScatterView view(widget);
    widget.SetView(&view);
    widget.resize(1000, 800);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 30000));
    qint64 drawn = 0;
    for (int k = 0; k < 14; ++k) { // cells spread over a 7 x 7 board
        const int col = (k * 3) % 7, row = (k * 5) % 7;
        view.rects.push_back(
            Rect{150 + col * 110, 60 + row * 100, 150 + col * 110 + 90, 60 + row * 100 + 70});
    }
    for (int k = 0; k < 6; ++k) { // a column of boxes with small gaps
        view.rects.push_back(Rect{0, 60 + k * 60, 120, 60 + k * 60 + 50});
    }
    for (const Rect& rc : view.rects) {
        drawn += qint64{rc.Width() + 1} * (rc.Height() + 1);
    }
    ASSERT_TRUE(widget.SetTimer(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.ticks == 1; }, 30000));
    const QRegion shown = widget.LastShown();
    for (const Rect& rc : view.rects) {
        EXPECT_TRUE(shown.contains(QRect(rc.left, rc.top, rc.Width(), rc.Height())))
            << rc.left << "," << rc.top;
    }
    EXPECT_LT(AreaOf(shown), drawn * 3 / 2) << "drawn " << drawn << " px, flushed " << AreaOf(shown);
}

TEST_F(ViewWindowTest, AltF4ClosesTheWindow) {
    QTest::keyClick(&Widget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(host.Frame()->isVisible());
}

} // namespace
} // namespace quorby
