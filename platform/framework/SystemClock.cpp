/*
 * Reads the C library's clock for both calls; a fixed time replaces only the calendar time, so
 * LocalNow still moves on.
 */
#include "platform/framework/SystemClock.h"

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
    // The thread-safe conversion: the Windows C runtime and POSIX spell it differently.
#ifdef _WIN32
    const bool converted = localtime_s(&parts, &now) == 0;
#else
    const bool converted = localtime_r(&now, &parts) != nullptr;
#endif
    if (!converted) {
        return std::nullopt;
    }
    // The C library counts years from 1900 and months from 0: 100 and 0 become year 2000, month 1.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

} // namespace quorby
