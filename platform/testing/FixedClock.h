// A clock double whose time and local date stand still until the test sets them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Services.h"

namespace quorby {

class FixedClock : public Clock {
  public:
    explicit FixedClock(std::int64_t time = 1000000000) : m_time(time) {}

    std::int64_t Time() override { return m_time; }
    std::optional<LocalTime> LocalNow() override { return m_local; }

    void SetTime(std::int64_t time) { m_time = time; }
    // Empty: the local time cannot be converted.
    void SetLocalNow(std::optional<LocalTime> local) { m_local = local; }

  private:
    std::int64_t m_time;
    std::optional<LocalTime> m_local = LocalTime{2026, 3, 7, 9, 5, 3};
};

} // namespace quorby
