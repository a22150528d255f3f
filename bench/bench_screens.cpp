// The screens through the real Qt drawing surface on an image of the client size: a full repaint of
// each screen, a tick and a decided click, and the printed results page; each beside a single fill of
// the whole image, the cheapest full-client drawing the toolkit can do. Path/ is what a player pays:
// the same on the real view widget, shown, drawing into the window's backing store and flushing it,
// beside a bare widget that repaints all of itself; with the text caches warm and emptied (cold).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "app/QuorbyView.h"
#include "app/Resources/SoundResources.h"
#include "bench/BenchServices.h"
#include "bench/ImageViewWindow.h"
#include "platform/qt/draw/LineImageCache.h"
#include "platform/qt/draw/ShapedTextCache.h"
#include "platform/qt/framework/QtViewWidget.h"
#include "platform/qt/sound/AlsaSoundPlayer.h"
#include "platform/testing/RecordingSurface.h"

namespace quorby {
namespace {

struct Size2 {
    int W, H;
};
constexpr Size2 SIZES[] = {{1024, 742}, {1920, 1080}, {3840, 2160}};

std::string SizeName(const Size2& s) {
    return std::to_string(s.W) + "x" + std::to_string(s.H);
}

// One view on an image of the client size, with the cues muted.
struct Game {
    explicit Game(Size2 size) : window(size.W, size.H) { Restart(); }

    void Restart() {
        view = std::make_unique<CQuorbyView>(services);
        Repaint();
    }
    void Repaint() {
        QtSurface s(window.Painter(), Point{}, &window.KeptText());
        view->OnDraw(s);
    }
    void Space() { view->OnKeyDown(VK_SPACE, 1, 0); }
    // A click at the middle of the prime's cell, or of another cell of the showing.
    void Click(bool prime) {
        const GameFlow& f = view->GetFlow();
        int row = f.GetTargetRow(), col = f.GetTargetCol();
        for (int q = 0; !prime && q < SHOWINGS_PER_ROUND; ++q) {
            if (f.GetSlotRows()[q] != row || f.GetSlotCols()[q] != col) {
                row = f.GetSlotRows()[q];
                col = f.GetSlotCols()[q];
                break;
            }
        }
        const Rect& rc = view->GetLayout().m_rcCell[row][col];
        view->OnLButtonDown(0, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // From any state to the first showing of a round of a game that can still be played.
    void ToRound() {
        if (view->GetState() == STATE_RECAP && view->GetScoreRecord().m_nGames == MAX_GAMES) {
            Restart();
        }
        if (view->GetState() == STATE_RECAP) {
            Space();
        }
        if (view->GetState() == STATE_INSTRUCTIONS) {
            Space();
        }
    }
    void PlayGames(int games) {
        for (int g = 0; g < games; ++g) {
            ToRound();
            while (IsRoundState(view->GetState())) {
                Click(g % 2 == 0);
            }
        }
    }

    BenchClock clock;
    LcgRandom random;
    BenchTimer timer;
    AlsaSoundPlayer sound{FindSoundResource, SoundOutput::Muted};
    BenchShell shell;
    ImageViewWindow window;
    FlowServices services{random, clock, timer, sound, shell, window};
    std::unique_ptr<CQuorbyView> view;
};

void BM_Fill(benchmark::State& state, Size2 size) {
    ImageViewWindow window(size.W, size.H);
    QColor colours[] = {QColor(255, 228, 255), QColor(240, 255, 240)};
    int i = 0;
    for (auto _ : state) {
        window.Painter().fillRect(window.Image().rect(), colours[++i % 2]);
    }
}

void BM_RepaintInstructions(benchmark::State& state, Size2 size) {
    Game game(size);
    for (auto _ : state) {
        game.Repaint();
    }
}

void BM_RepaintBoard(benchmark::State& state, Size2 size) {
    Game game(size);
    game.ToRound();
    for (auto _ : state) {
        game.Repaint();
    }
}

void BM_RepaintRecap20(benchmark::State& state, Size2 size) {
    Game game(size);
    game.PlayGames(MAX_GAMES);
    if (game.view->GetScoreRecord().m_nGames != MAX_GAMES || game.view->GetState() != STATE_RECAP) {
        state.SkipWithError("could not reach the recap of game 20");
        return;
    }
    for (auto _ : state) {
        game.Repaint();
    }
}

// A tick that erases the showing and draws the next one; the tick that ends a round is not timed.
void BM_Tick(benchmark::State& state, Size2 size) {
    Game game(size);
    game.ToRound();
    for (auto _ : state) {
        if (game.view->GetFlow().GetShowing() == SHOWINGS_PER_ROUND - 1) {
            state.PauseTiming();
            game.view->OnTimer(ID_TIMER_RESHOW);
            game.ToRound();
            state.ResumeTiming();
        }
        game.view->OnTimer(ID_TIMER_RESHOW);
    }
}

// A click on the prime that ends a round: erase, then the next round's first showing (cues muted). The
// click that ends a game is not timed.
void BM_DecidedClick(benchmark::State& state, Size2 size) {
    Game game(size);
    game.ToRound();
    for (auto _ : state) {
        if (game.view->GetFlow().GetRound() == ROUNDS_PER_GAME - 1) {
            state.PauseTiming();
            game.Click(true);
            game.ToRound();
            state.ResumeTiming();
        }
        game.Click(true);
    }
}

// The game on the real view widget, shown on the offscreen platform at the client size.
struct WidgetGame {
    explicit WidgetGame(Size2 size) {
        widget.resize(size.W, size.H);
        widget.show();
        view = std::make_unique<CQuorbyView>(services);
        widget.SetView(view.get());
        widget.Invalidate();
        widget.repaint();
        QCoreApplication::processEvents();
    }
    void ToRound() {
        if (view->GetState() == STATE_RECAP && view->GetScoreRecord().m_nGames == MAX_GAMES) {
            view = std::make_unique<CQuorbyView>(services);
            widget.SetView(view.get());
            widget.Invalidate(); // a new view lays itself out at its first repaint
            widget.repaint();
        }
        while (!IsRoundState(view->GetState())) {
            view->OnKeyDown(VK_SPACE, 1, 0);
        }
    }

    BenchClock clock;
    LcgRandom random;
    BenchTimer timer;
    AlsaSoundPlayer sound{FindSoundResource, SoundOutput::Muted};
    BenchShell shell;
    QtViewWidget widget;
    FlowServices services{random, clock, timer, sound, shell, widget};
    std::unique_ptr<CQuorbyView> view;
};

// Empties the text caches, as at the first drawing of a text, outside the timing.
void EmptyCaches(benchmark::State& state, bool cold, WidgetGame& game) {
    if (cold) {
        state.PauseTiming();
        game.widget.KeptText().Clear();
        state.ResumeTiming();
    }
}

// The floor: a bare widget of the client size that fills all of itself at every repaint.
class FillWidget final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 228, 255)); }
};

void BM_PathFill(benchmark::State& state, Size2 size) {
    FillWidget widget;
    widget.resize(size.W, size.H);
    widget.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        widget.repaint();
    }
}

void BM_PathTick(benchmark::State& state, Size2 size, bool cold) {
    WidgetGame game(size);
    game.ToRound();
    for (auto _ : state) {
        EmptyCaches(state, cold, game);
        if (game.view->GetFlow().GetShowing() == SHOWINGS_PER_ROUND - 1) {
            state.PauseTiming();
            game.view->OnTimer(ID_TIMER_RESHOW);
            game.ToRound();
            state.ResumeTiming();
        }
        game.view->OnTimer(ID_TIMER_RESHOW);
    }
}

// A click on the prime that ends a round: erase, then the next round's first showing. The click that
// ends a game is not timed.
void BM_PathClick(benchmark::State& state, Size2 size, bool cold) {
    WidgetGame game(size);
    game.ToRound();
    const auto clickPrime = [&game] {
        const GameFlow& f = game.view->GetFlow();
        const Rect& rc = game.view->GetLayout().m_rcCell[f.GetTargetRow()][f.GetTargetCol()];
        game.view->OnLButtonDown(0, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    };
    for (auto _ : state) {
        EmptyCaches(state, cold, game);
        if (game.view->GetFlow().GetRound() == ROUNDS_PER_GAME - 1) {
            state.PauseTiming();
            clickPrime();
            game.ToRound();
            state.ResumeTiming();
        }
        clickPrime();
    }
}

void BM_PathRepaintBoard(benchmark::State& state, Size2 size, bool cold) {
    WidgetGame game(size);
    game.ToRound();
    for (auto _ : state) {
        EmptyCaches(state, cold, game);
        game.widget.Invalidate();
        game.widget.repaint();
    }
}

void RegisterPath() {
    for (const Size2& size : SIZES) {
        const std::string n = SizeName(size);
        benchmark::RegisterBenchmark(("Floor/PathFill/" + n).c_str(), BM_PathFill, size);
        for (const bool cold : {false, true}) {
            const std::string caches = cold ? "cold/" : "warm/";
            benchmark::RegisterBenchmark(("Path/Tick/" + caches + n).c_str(), BM_PathTick, size, cold);
            benchmark::RegisterBenchmark(("Path/Click/" + caches + n).c_str(), BM_PathClick, size, cold);
            benchmark::RegisterBenchmark(("Path/RepaintBoard/" + caches + n).c_str(), BM_PathRepaintBoard,
                                         size, cold);
        }
    }
}

void RegisterScreens() {
    for (const Size2& size : SIZES) {
        const std::string n = SizeName(size);
        benchmark::RegisterBenchmark(("Floor/Fill/" + n).c_str(), BM_Fill, size);
        benchmark::RegisterBenchmark(("Repaint/Instructions/" + n).c_str(), BM_RepaintInstructions, size);
        benchmark::RegisterBenchmark(("Repaint/Board/" + n).c_str(), BM_RepaintBoard, size);
        benchmark::RegisterBenchmark(("Repaint/Recap20/" + n).c_str(), BM_RepaintRecap20, size);
        benchmark::RegisterBenchmark(("Event/Tick/" + n).c_str(), BM_Tick, size);
        benchmark::RegisterBenchmark(("Event/DecidedClick/" + n).c_str(), BM_DecidedClick, size);
    }
}

// The printed results page of 20 games, at 1200 dpi on A4 (the drawing rectangle of Qt's default
// margins), on the recording surface and on a page image of that size.
constexpr Rect A4_1200DPI = {0, 0, 9583, 13699};

struct PrintFixture {
    PrintFixture() : game(SIZES[0]) { game.PlayGames(MAX_GAMES); }
    void Print(Surface& s) {
        PrintInfo info;
        info.m_rectDraw = A4_1200DPI;
        game.view->OnPrint(s, info);
    }
    Game game;
};

void BM_PrintRecording(benchmark::State& state) {
    PrintFixture f;
    for (auto _ : state) {
        RecordingSurface s;
        f.Print(s);
        benchmark::DoNotOptimize(s.Ops().size());
    }
}

QImage PageImage() {
    QImage page(A4_1200DPI.right, A4_1200DPI.bottom, QImage::Format_Grayscale8);
    const int dotsPerMeter = static_cast<int>(1200 / 0.0254 + 0.5);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    return page;
}

void BM_PrintImage(benchmark::State& state) {
    PrintFixture f;
    QImage page = PageImage();
    QPainter painter(&page);
    for (auto _ : state) {
        QtSurface s(painter);
        f.Print(s);
    }
}

void BM_PageFill(benchmark::State& state) {
    QImage page = PageImage();
    QPainter painter(&page);
    int i = 0;
    for (auto _ : state) {
        painter.fillRect(page.rect(), ++i % 2 ? Qt::white : Qt::lightGray);
    }
}

void RegisterPrint() {
    benchmark::RegisterBenchmark("Print/Results20/Recording", BM_PrintRecording);
    benchmark::RegisterBenchmark("Print/Results20/Image1200dpi", BM_PrintImage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor/PageFill/Image1200dpi", BM_PageFill)->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace quorby

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    quorby::RegisterPath();
    quorby::RegisterScreens();
    quorby::RegisterPrint();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
