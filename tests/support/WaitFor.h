// Waiting in tests: poll a condition until it holds or a deadline passes. The machine is shared and
// busy, so deadlines are generous and a test never sleeps for a fixed time instead.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace quorby::testsupport {

using namespace std::chrono_literals;

// Long enough for a loaded machine and for Wine's slow start.
inline constexpr std::chrono::milliseconds kWaitDeadline = 120s;

// True as soon as the condition holds; false when the deadline passed first. The condition is checked
// once more at the deadline, so a slow last poll still counts.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds deadline = kWaitDeadline,
                    std::chrono::milliseconds poll = 50ms) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) {
            return condition();
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace quorby::testsupport
