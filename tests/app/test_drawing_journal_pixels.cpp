// A whole game drawn on the real Qt surface twice: once at once, as each operation comes, and once
// through the drawing journal, drawn at the end of each handler and before each cue as the view's window
// does. The screens must be the same, pixel for pixel, whenever a player could look: after every event
// and while every cue plays. The one place they may differ is the exit hint, which the journal does not
// draw over itself again: there the journal's screen keeps the hint as it was after the last repaint or
// new screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "app/QuorbyView.h"
#include "platform/framework/DrawingJournal.h"
#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/draw/TextCaches.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingShell.h"
#include "platform/testing/RecordingTimer.h"

namespace quorby {
namespace {

// The client area as an image with the screen's kept text. With a journal, a handler's client surfaces
// record, and the list is drawn when the handler ends and before a cue; the repaint draws at once.
class Screen final : public ViewWindow, public SoundPlayer {
  public:
    explicit Screen(bool journal) : m_image(1024, 742, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        if (journal) {
            m_journal.emplace([this] { return Direct(); });
        }
    }
    ~Screen() override { m_painter.end(); }

    Rect GetClientRect() override { return {0, 0, m_image.width(), m_image.height()}; }
    std::unique_ptr<Surface> OpenClientSurface() override {
        if (m_journal && m_inHandler) {
            return m_journal->OpenSurface();
        }
        return Direct();
    }
    void SetMainWindowText(std::string_view) override {}
    void PlaySoundResource(int) override {
        DrawJournal();
        atCues.push_back(m_image.copy());
    }

    template <typename Handler> void Handle(Handler&& handler) {
        m_inHandler = true;
        handler();
        m_inHandler = false;
        DrawJournal();
    }
    void Repaint(CQuorbyView& view) {
        if (m_journal) {
            m_journal->ForgetScreen();
        }
        QtSurface s(m_painter, Point{}, &m_caches);
        view.OnDraw(s);
    }
    const QImage& Image() const { return m_image; }
    const DrawingJournal& Journal() const { return *m_journal; }
    std::vector<QImage> atCues;

  private:
    std::unique_ptr<Surface> Direct() { return std::make_unique<QtSurface>(m_painter, Point{}, &m_caches); }
    void DrawJournal() {
        if (m_journal) {
            m_journal->Draw();
        }
    }

    QImage m_image;
    QPainter m_painter;
    TextCaches m_caches;
    std::optional<DrawingJournal> m_journal;
    bool m_inHandler = false;
};

// One game's view on its own screen and services; both players deal the same game.
struct Player {
    explicit Player(bool journal) : screen(journal) {}
    Screen screen;
    LcgRandom random;
    FixedClock clock;
    EventLog log;
    RecordingTimer timer{log};
    RecordingShell shell{log};
    CQuorbyView view{FlowServices{random, clock, timer, screen, shell, screen}};
};

// A pixel outside `skip` that differs, as "x,y", or nothing.
std::string FirstDifference(const QImage& a, const QImage& b, const Rect& skip = {}) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool skipped = x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom;
            if (!skipped && a.pixel(x, y) != b.pixel(x, y)) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

class JournalPixels : public testing::Test {
  protected:
    Player direct{false};
    Player journal{true};
    int events = 0;
    std::optional<QImage> hint; // the journal's exit hint after the last event
    bool hintMayChange = true;  // the last event drew a new screen or repainted

    template <typename Event> void Both(const char* what, Event&& event) {
        ++events;
        const GameState before = journal.view.GetState();
        direct.screen.Handle([&] { event(direct.view); });
        journal.screen.Handle([&] { event(journal.view); });
        Compare(what, before != journal.view.GetState() && !IsRoundState(before));
    }
    void Repaint() {
        direct.screen.Repaint(direct.view);
        journal.screen.Repaint(journal.view);
        Compare("repaint", true);
    }
    void Compare(const char* what, bool newScreen) {
        const Rect exitHint = journal.view.GetLayout().m_rcExitHint;
        ASSERT_EQ(direct.screen.atCues.size(), journal.screen.atCues.size()) << what << " " << events;
        for (std::size_t i = 0; i < direct.screen.atCues.size(); ++i) {
            EXPECT_EQ(FirstDifference(direct.screen.atCues[i], journal.screen.atCues[i], exitHint), "")
                << what << " " << events << ", cue " << i;
        }
        direct.screen.atCues.clear();
        journal.screen.atCues.clear();
        EXPECT_EQ(FirstDifference(direct.screen.Image(), journal.screen.Image(), exitHint), "")
            << what << " " << events;
        const bool inRound = IsRoundState(journal.view.GetState());
        const QImage shown =
            journal.screen.Image().copy(exitHint.left, exitHint.top, exitHint.Width(), exitHint.Height());
        if (inRound && hint && !hintMayChange && !newScreen) {
            EXPECT_TRUE(shown == *hint) << "the exit hint was drawn over itself: " << what << " " << events;
        }
        hint = shown;
        // After a repaint the journal knows nothing of the screen: its first drawing draws the hint again.
        const long drawn = journal.screen.Journal().Drawn();
        hintMayChange = newScreen || !inRound || (hintMayChange && drawn == m_drawnBefore);
        m_drawnBefore = drawn;
    }
    long m_drawnBefore = 0;
    void Click(Point at) {
        Both("click", [&](CQuorbyView& v) { v.OnLButtonDown(1, at); });
    }
    static Point CentreOf(const Rect& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
};

// Every round a different way: expiring, the prime, a non-prime, an empty cell, repaints in both round
// states; then the recap, its repaint and the next game's first round.
TEST_F(JournalPixels, AWholeGameLooksTheSameDrawnThroughTheJournal) {
    Repaint();
    Both("space", [](CQuorbyView& v) { v.OnKeyDown(VK_SPACE, 1, 0); });
    for (int round = 0; round < ROUNDS_PER_GAME; ++round) {
        const GameFlow& f = journal.view.GetFlow();
        ASSERT_EQ(f.GetRound(), direct.view.GetFlow().GetRound());
        for (int t = 0; t < round % SHOWINGS_PER_ROUND; ++t) {
            Both("tick", [](CQuorbyView& v) { v.OnTimer(ID_TIMER_RESHOW); });
            if (round == 3 && t == 1) {
                Repaint();
            }
        }
        if (round == 2) {
            Repaint();
        }
        const Rect& target = journal.view.GetLayout().m_rcCell[f.GetTargetRow()][f.GetTargetCol()];
        switch (round % 3) {
        case 0:
            Click(CentreOf(target));
            break;
        case 1: {
            int q = 0;
            while (f.GetSlotRows()[q] == f.GetTargetRow() && f.GetSlotCols()[q] == f.GetTargetCol()) {
                ++q;
            }
            Click(CentreOf(journal.view.GetLayout().m_rcCell[f.GetSlotRows()[q]][f.GetSlotCols()[q]]));
            break;
        }
        default:
            Click({1, 1}); // outside the board: ignored
            while (IsRoundState(journal.view.GetState()) && f.GetRound() == round) {
                Both("tick", [](CQuorbyView& v) { v.OnTimer(ID_TIMER_RESHOW); });
            }
        }
    }
    ASSERT_EQ(journal.view.GetState(), STATE_RECAP);
    Repaint();
    Both("space in the recap", [](CQuorbyView& v) { v.OnKeyDown(VK_SPACE, 1, 0); });
    Both("space", [](CQuorbyView& v) { v.OnKeyDown(VK_SPACE, 1, 0); });
    Both("tick", [](CQuorbyView& v) { v.OnTimer(ID_TIMER_RESHOW); });
    const long drawnBefore = journal.screen.Journal().Drawn();
    const long recordedBefore = journal.screen.Journal().Recorded();
    Both("tick", [](CQuorbyView& v) { v.OnTimer(ID_TIMER_RESHOW); });
    // The second tick of a round: its erase of the boxes, its three labels, the score, the round and the
    // exit hint are left out; the seven cells, the seven numbers and the points are drawn.
    EXPECT_EQ(journal.screen.Journal().Recorded() - recordedBefore, 7 + 6 + 7 + 6 + 7);
    EXPECT_EQ(journal.screen.Journal().Drawn() - drawnBefore, 7 + 7 + 2);
}

} // namespace
} // namespace quorby
