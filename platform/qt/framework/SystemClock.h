// The calendar time and the local time of the machine.
#pragma once

#include "platform/Services.h"

namespace quorby {

class SystemClock final : public Clock {
  public:
    std::int64_t Time() override;
    std::optional<LocalTime> LocalNow() override;
};

} // namespace quorby
