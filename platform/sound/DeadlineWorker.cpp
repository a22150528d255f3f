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
    bool done = false;    // the task has returned
    bool cutting = false; // the cut of the abandoned task has not returned yet
    AbandonFlag abandoned{false};
};

namespace {

// False when no thread could be had.
bool TryStart(const DeadlineWorker::ThreadStarter& start, std::function<void()> body) {
    try {
        start(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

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
    const bool started = TryStart(m_start, [state, task = std::move(task)] {
        task(state->abandoned);
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->ended.notify_all();
    });
    if (!started) {
        return Outcome::NoThread; // skipped, as a cue without a device would be
    }
    m_last = state;
    std::unique_lock lock(state->mutex);
    if (state->ended.wait_until(lock, deadline, [&] { return state->done; })) {
        return Outcome::Finished;
    }
    state->abandoned = true;
    if (cut) {
        // Until the cut has returned no other task starts: a stop request that came late could stop it.
        state->cutting = true;
        lock.unlock();
        const bool cutting = TryStart(m_start, [state, cut = std::move(cut)] {
            cut();
            const std::lock_guard lock(state->mutex);
            state->cutting = false;
        });
        if (!cutting) {
            const std::lock_guard relock(state->mutex);
            state->cutting = false; // the task is still told to stop; only the cut is lost
        }
    }
    return Outcome::Abandoned;
}

bool DeadlineWorker::Busy() const {
    if (!m_last) {
        return false;
    }
    const std::lock_guard lock(m_last->mutex);
    return !m_last->done || m_last->cutting;
}

} // namespace quorby
