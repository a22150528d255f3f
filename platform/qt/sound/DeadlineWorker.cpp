#include "platform/qt/sound/DeadlineWorker.h"

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace quorby {

struct DeadlineWorker::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

namespace {

// The task's thread takes no signals: the window thread handles the process's, and a write to a device
// whose reader went away fails with an error instead of ending the program with SIGPIPE.
class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_saved);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t m_saved;
};

} // namespace

DeadlineWorker::Outcome DeadlineWorker::Run(std::function<void()> task, Clock::time_point deadline) {
    if (Busy()) {
        return Outcome::Refused;
    }
    auto state = std::make_shared<State>();
    try {
        const SignalsBlocked blocked; // the new thread inherits the mask
        // Detached: a task stuck in a call that never returns must not hold up the end of the program.
        std::thread([state, task = std::move(task)] {
            task();
            const std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return Outcome::Refused; // no thread to be had: the task is skipped like an absent device
    }
    m_last = state;
    std::unique_lock lock(state->mutex);
    return state->ended.wait_until(lock, deadline, [&] { return state->done; }) ? Outcome::Finished
                                                                                : Outcome::Abandoned;
}

bool DeadlineWorker::Busy() const {
    if (!m_last) {
        return false;
    }
    const std::lock_guard lock(m_last->mutex);
    return !m_last->done;
}

} // namespace quorby
