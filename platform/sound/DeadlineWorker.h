// Runs each cue on a thread of its own, so that a device that never answers holds the caller no longer
// than the cue's limit.
#pragma once

#include <memory>

#include "platform/sound/CueRunner.h"

namespace quorby {

class DeadlineWorker final : public CueRunner {
  public:
    // Runs the body on a new thread that nobody joins; throws std::system_error when none can be had.
    using ThreadStarter = std::function<void(std::function<void()> body)>;

    // A plain detached std::thread.
    static void StartDetached(std::function<void()> body);

    explicit DeadlineWorker(ThreadStarter start = &StartDetached);

    Outcome Run(Task task, Clock::duration limit, Cut cut = {}) override;
    bool Busy() const override;

  private:
    struct State;
    ThreadStarter m_start;
    std::shared_ptr<State> m_last; // the last task started, shared with its thread
};

} // namespace quorby
