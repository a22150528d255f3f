// A random double: the real linear congruential generator, with every seeding (and, when asked, every
// draw) recorded, so tests can check seeding points and draws.
#pragma once

#include <vector>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"

namespace quorby {

class RecordingRandom : public Random {
  public:
    explicit RecordingRandom(EventLog& log, bool logDraws = false) : m_log(log), m_logDraws(logDraws) {}

    void Srand(unsigned seed) override;
    int Rand() override;

    const std::vector<unsigned>& Seeds() const { return m_seeds; }

  private:
    EventLog& m_log;
    bool m_logDraws;
    LcgRandom m_generator;
    std::vector<unsigned> m_seeds;
};

} // namespace quorby
