// How a back end waits for a cue: it runs the cue's task and returns when the task has ended or its time
// is up, whichever comes first. A cue still playing then is abandoned: it is told to stop and never
// plays on late, and no other cue starts until it has come out.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace quorby {

class CueRunner {
  public:
    using Clock = std::chrono::steady_clock;
    // Raised once the task has been abandoned: it plays nothing more and returns as soon as it can.
    using AbandonFlag = std::atomic<bool>;
    // Plays one cue. It may outlive the runner and its caller, so it owns everything it touches.
    using Task = std::function<void(const AbandonFlag& abandoned)>;
    // Cuts short a task that cannot watch its flag; it may block for as long as the task does.
    using Cut = std::function<void()>;

    enum class Outcome {
        Finished,  // the task ended in time
        Abandoned, // the time was up; the task goes on alone, told to stop, and is never waited for
        Busy,      // not started: an abandoned task has not come out yet
        NoThread,  // not started: the platform could not run it
    };

    virtual ~CueRunner() = default;

    // Runs the task for at most `limit`. A given `cut` is called once the task is abandoned, never on the
    // caller's thread, and no other task starts before it has returned.
    virtual Outcome Run(Task task, Clock::duration limit, Cut cut = {}) = 0;

    // True while the last task started, or its cut, has not ended.
    virtual bool Busy() const = 0;
};

} // namespace quorby
