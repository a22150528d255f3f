/*
 * Tracks running timers by id and decides for each start whether it fails.
 */
#include "platform/testing/RecordingTimer.h"

#include <string>

namespace quorby {

bool RecordingTimer::ShouldFail() {
    // The one-off failures are used up before the start-number threshold is looked at.
    if (m_failNext > 0) {
        --m_failNext;
        return true;
    }
    return m_failFrom > 0 && m_starts >= m_failFrom;
}

bool RecordingTimer::SetTimer(int id, int milliseconds) {
    // Counted before the check, so FailFromStart(1) already fails the first start.
    ++m_starts;
    std::string line = "timer set " + std::to_string(id) + " " + std::to_string(milliseconds);
    if (ShouldFail()) {
        m_log.Add(line + " failed");
        return false;
    }
    // Skipped on failure, so a timer already running under this id keeps its old interval.
    m_running[id] = milliseconds;
    m_log.Add(line);
    return true;
}

void RecordingTimer::KillTimer(int id) {
    m_running.erase(id);
    m_log.Add("timer kill " + std::to_string(id));
}

int RecordingTimer::Interval(int id) const {
    auto it = m_running.find(id);
    return it == m_running.end() ? 0 : it->second;
}

} // namespace quorby
