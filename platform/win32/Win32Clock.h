// The calendar time and the local time of the machine.
#pragma once

#include <optional>

#include "platform/Services.h"

namespace quorby {

class Win32Clock final : public Clock {
  public:
    // A calendar time that stands still, so that whole-program tests get a known deal.
    void FixTime(std::int64_t time) { m_fixedTime = time; }

    std::int64_t Time() override;
    std::optional<LocalTime> LocalNow() override;

  private:
    std::optional<std::int64_t> m_fixedTime;
};

} // namespace quorby
