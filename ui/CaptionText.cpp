#include "ui/CaptionText.h"

#include "core/Version.h"

namespace quorby {

namespace {

// A number from 0 to 99 in two digits.
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

// Without printf, whose formatting the browser would otherwise compile on the way to the first screen.
std::string FormatDateText(const std::optional<LocalTime>& time) {
    if (!time) {
        return {};
    }
    const int year2 = ((time->year % 100) + 100) % 100;
    return std::to_string(time->month) + '/' + std::to_string(time->day) + '/' + TwoDigits(year2) + ' ' +
           std::to_string(time->hour) + ':' + TwoDigits(time->minute) + ':' + TwoDigits(time->second);
}

std::string BuildCaption(std::string_view date) {
    std::string caption(CAPTION_PREFIX);
    caption += date;
    caption += CAPTION_VERSION_SEPARATOR;
    caption += VERSION_TEXT;
    return caption;
}

} // namespace quorby
