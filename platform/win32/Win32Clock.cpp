/*
 * Tells the calendar time, which a fixed value can replace, and the local time in fields, which
 * follows the machine even then.
 */
#include "platform/win32/Win32Clock.h"

#include <ctime>

namespace quorby {

std::int64_t Win32Clock::Time() {
    return m_fixedTime ? *m_fixedTime : static_cast<std::int64_t>(std::time(nullptr));
}

std::optional<LocalTime> Win32Clock::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_s(&local, &now) != 0) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0, so 99 and 11 become 1999 and 12.
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace quorby
