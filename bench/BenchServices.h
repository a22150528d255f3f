// Services for benchmarks that keep nothing per call, so that a long run measures the game and not a
// growing record: a timer that always starts, a shell that is never reached, a clock that stands still.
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
    void Exit(int) override { std::abort(); }

  private:
    [[noreturn]] static void Fail(std::string_view text) {
        std::fprintf(stderr, "benchmark reached a fatal stop: %.*s\n", static_cast<int>(text.size()),
                     text.data());
        std::abort();
    }
};

class BenchClock final : public Clock {
  public:
    std::int64_t Time() override { return 1000000000; }
    std::optional<LocalTime> LocalNow() override { return LocalTime{2026, 3, 7, 9, 5, 3}; }
};

class BenchSilence final : public SoundPlayer {
  public:
    void PlaySoundResource(int) override {}
};

} // namespace quorby
