#include "platform/sound/DeadlineWorker.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace quorby {

struct DeadlineWorker::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    AbandonFlag abandoned{false};
};

void DeadlineWorker::StartDetached(std::function<void()> body) {
    std::thread(std::move(body)).detach();
}

DeadlineWorker::DeadlineWorker(ThreadStarter start) : m_start(std::move(start)) {}

// Detached threads: a task stuck in a call that never returns must hold up neither the caller nor the
// end of the program. Each thread holds the task's state, so nothing it touches dies before it does.
CueRunner::Outcome DeadlineWorker::Run(Task task, Clock::duration limit, Cut cut) {
    if (Busy()) {
        return Outcome::Busy;
    }
    const auto deadline = Clock::now() + limit;
    auto state = std::make_shared<State>();
    try {
        m_start([state, task = std::move(task)] {
            task(state->abandoned);
            const std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
        });
    } catch (const std::system_error&) {
        return Outcome::NoThread; // skipped, as a cue without a device would be
    } catch (const std::bad_alloc&) {
        return Outcome::NoThread;
    }
    m_last = state;
    std::unique_lock lock(state->mutex);
    if (state->ended.wait_until(lock, deadline, [&] { return state->done; })) {
        return Outcome::Finished;
    }
    state->abandoned = true;
    lock.unlock();
    if (cut) {
        try {
            m_start(std::move(cut));
        } catch (const std::system_error&) {
            // the task is still told to stop; only the cut is lost
        } catch (const std::bad_alloc&) {
        }
    }
    return Outcome::Abandoned;
}

bool DeadlineWorker::Busy() const {
    if (!m_last) {
        return false;
    }
    const std::lock_guard lock(m_last->mutex);
    return !m_last->done;
}

} // namespace quorby
