// A sound double: records the cues asked for, in order, and plays nothing.
#pragma once

#include <vector>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"

namespace quorby {

class RecordingSoundPlayer : public SoundPlayer {
  public:
    explicit RecordingSoundPlayer(EventLog& log) : m_log(log) {}

    void PlaySoundResource(int id) override;
    const std::vector<int>& Played() const { return m_played; }

  private:
    EventLog& m_log;
    std::vector<int> m_played;
};

} // namespace quorby
