// The main window's caption and the date text it carries (also printed in the page header).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Services.h"

namespace quorby {

inline constexpr std::string_view CAPTION_PREFIX = "Quorby - Practice spotting prime numbers -- ";
inline constexpr std::string_view CAPTION_VERSION_SEPARATOR = " -- Version ";

// M/d/yy H:mm:ss: month, day and hour without leading zeros, 24-hour clock, two-digit year, minutes and
// seconds; empty when there is no time.
std::string FormatDateText(const std::optional<LocalTime>& time);

// The prefix, the date, the version separator and the version text.
std::string BuildCaption(std::string_view date);

} // namespace quorby
