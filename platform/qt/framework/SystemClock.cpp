/*
 * Gives the time as one count or split into local calendar fields.
 */
#include "platform/qt/framework/SystemClock.h"

#include <ctime>

namespace quorby {

std::int64_t SystemClock::Time() {
    if (m_fixedTime) {
        return *m_fixedTime;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::optional<LocalTime> SystemClock::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // Null means the time has no calendar form, so no value is returned.
    if (localtime_r(&now, &parts) == nullptr) {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

} // namespace quorby
