// The calendar time and the local time of the machine, from the C library on every platform.
#pragma once

#include "platform/Services.h"

namespace quorby {

class SystemClock final : public Clock {
  public:
    // A calendar time that stands still, so that whole-program tests get a known deal; the local time
    // stays the machine's.
    void FixTime(std::int64_t time) { m_fixedTime = time; }

    std::int64_t Time() override;
    std::optional<LocalTime> LocalNow() override;

  private:
    std::optional<std::int64_t> m_fixedTime;
};

} // namespace quorby
