#include "ui/CaptionText.h"

#include <cstdio>

#include "core/Version.h"

namespace quorby {

std::string FormatDateText(const std::optional<LocalTime>& time) {
    if (!time) {
        return {};
    }
    const int year2 = ((time->year % 100) + 100) % 100;
    char text[128];
    const int n = std::snprintf(text, sizeof text, "%i/%i/%02i %i:%02i:%02i", time->month, time->day, year2,
                                time->hour, time->minute, time->second);
    if (n < 0 || n >= static_cast<int>(sizeof text)) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(n));
}

std::string BuildCaption(std::string_view date) {
    std::string caption(CAPTION_PREFIX);
    caption += date;
    caption += CAPTION_VERSION_SEPARATOR;
    caption += VERSION_TEXT;
    return caption;
}

} // namespace quorby
