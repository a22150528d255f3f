// Services for benchmarks that keep nothing per call, so that a long run measures the game and not a
// growing record: a timer that always starts, a shell that is never reached, a clock that ticks by the
// second at each reading.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/Services.h"

namespace quorby {

class BenchTimer final : public Timer {
  public:
    bool SetTimer(int, int) override { return true; }
    void KillTimer(int) override {}
};

// The benchmarks use sizes above the minimum and timers that start: a stop means a broken setup.
class BenchShell final : public Shell {
  public:
    void MessageBox(std::string_view text, std::string_view, unsigned) override { Fail(text); }
    void AppMessageBox(std::string_view text) override { Fail(text); }
    void Warn(std::string_view text) override { Fail(text); }
    void Exit(int) override { std::abort(); }

  private:
    [[noreturn]] static void Fail(std::string_view text) {
        std::fprintf(stderr, "benchmark reached a fatal stop: %.*s\n", static_cast<int>(text.size()),
                     text.data());
        std::abort();
    }
};

// A second passes between two readings, so that every game of a benchmark deals other numbers (the
// deal is seeded from the time at each game's start) and the text caches meet new strings.
class BenchClock final : public Clock {
  public:
    std::int64_t Time() override { return m_time++; }
    std::optional<LocalTime> LocalNow() override { return LocalTime{2026, 3, 7, 9, 5, 3}; }

  private:
    std::int64_t m_time = 1000000000;
};

class BenchSilence final : public SoundPlayer {
  public:
    void PlaySoundResource(int) override {}
};

} // namespace quorby
