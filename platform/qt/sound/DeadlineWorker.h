// Runs a blocking task on a thread of its own and waits for it only until a deadline, so that a device
// that never answers cannot hold the window thread. One task at a time: while a task that was given up
// on still runs, no other starts.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quorby {

class DeadlineWorker {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Outcome {
        Finished,  // the task ended before the deadline
        Abandoned, // the deadline passed; the task goes on alone and is never waited for again
        Refused,   // not started: an abandoned task still runs, or no thread could be made
    };

    // Starts the task and returns when it has ended or at the deadline, whichever comes first. The task
    // may outlive this object and the caller: it must own or outlive everything it touches.
    Outcome Run(std::function<void()> task, Clock::time_point deadline);

    // True while the last task started still runs.
    bool Busy() const;

  private:
    struct State;
    std::shared_ptr<State> m_last;
};

} // namespace quorby
