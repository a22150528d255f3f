// The pure parts of a repaint and of a new game: ComputeLayout and NewGame, each with the number of heap
// allocations it makes per call, beside the floor of what it must do at the least (writing a layout's
// worth of fields; drawing the random numbers a deal takes).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/BenchServices.h"
#include "core/GameFlow.h"
#include "platform/testing/FakeViewWindow.h"
#include "ui/GameScreens.h"
#include "ui/Palette.h"
#include "ui/ScreenLayout.h"

// Counts every heap allocation of the program; the one piece of process-wide state a benchmark of
// allocations cannot do without.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace quorby {
namespace {

struct Size2 {
    int W, H;
};
constexpr Size2 SIZES[] = {{1024, 742}, {1920, 1080}, {3840, 2160}};

void SetAllocationsCounter(benchmark::State& state, long before) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
}

void BM_ComputeLayout(benchmark::State& state) {
    const Size2 size = SIZES[state.range(0)];
    const long before = g_allocations.load();
    for (auto _ : state) {
        ScreenLayout layout = ComputeLayout(size.W, size.H);
        benchmark::DoNotOptimize(layout);
    }
    SetAllocationsCounter(state, before);
}
BENCHMARK(BM_ComputeLayout)->DenseRange(0, 2)->Name("Layout/ComputeLayout");

// The floor: writing every field of a layout once.
void BM_LayoutFill(benchmark::State& state) {
    for (auto _ : state) {
        ScreenLayout layout;
        benchmark::DoNotOptimize(&layout);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayoutFill)->Name("Floor/LayoutFill");

// The real game screens behind the flow, so that NewGame includes building the instruction text.
struct DealFixture {
    BenchClock clock;
    LcgRandom random;
    BenchTimer timer;
    BenchSilence sound;
    BenchShell shell;
    EventLog log;
    FakeViewWindow window{log};
    FlowServices services{random, clock, timer, sound, shell, window};
    ScoreRecord record;
    ScreenLayout layout;
    Palette palette;
    GameScreens screens{window, layout, palette, record};
    GameFlow flow{services, screens, record, layout.m_rcCell};
};

void BM_NewGame(benchmark::State& state) {
    DealFixture f;
    f.flow.NewGame(true);
    const long before = g_allocations.load();
    for (auto _ : state) {
        f.flow.NewGame(false);
        benchmark::DoNotOptimize(f.flow.GetDeal());
    }
    SetAllocationsCounter(state, before);
}
BENCHMARK(BM_NewGame)->Name("Deal/NewGame");

// The floor: the random draws of a deal without rejections (140 for the deck, 20 + 7 + 7 for the orders).
void BM_DealDraws(benchmark::State& state) {
    LcgRandom random;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < DECK_SIZE + ROUNDS_PER_GAME + 2 * GRID_SIZE; ++i) {
            sum += random.Rand();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DealDraws)->Name("Floor/DealDraws");

} // namespace
} // namespace quorby

BENCHMARK_MAIN();
