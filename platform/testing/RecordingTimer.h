// A timer double: records every start and stop and can be told to fail starts.
#pragma once

#include <map>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"

namespace quorby {

class RecordingTimer : public Timer {
  public:
    explicit RecordingTimer(EventLog& log) : m_log(log) {}

    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

    // The next n starts fail (counted from now).
    void FailNextStarts(int n) { m_failNext = n; }
    // Every start from the k-th on fails, counting all starts since construction from 1.
    void FailFromStart(int k) { m_failFrom = k; }

    bool IsRunning(int id = 1) const { return m_running.contains(id); }
    // The interval of a running timer, 0 when it is not running.
    int Interval(int id = 1) const;

  private:
    bool ShouldFail();

    EventLog& m_log;
    std::map<int, int> m_running;
    int m_starts = 0;
    int m_failNext = 0;
    int m_failFrom = 0;
};

} // namespace quorby
