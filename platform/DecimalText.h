// Whole numbers read from text the user or the system hands in: a stored setting, a test's fixed time.
// Only an optional sign and decimal digits, within the type's range, are a number; anything else (blanks,
// a fraction, a hexadecimal prefix, an overflow) is no number at all, so it is never half read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorby {

// A stored setting's text as a 32-bit integer.
std::optional<int> ParseProfileInt(std::string_view text);

// A calendar time in seconds as a 64-bit integer.
std::optional<std::int64_t> ParseTimeValue(std::string_view text);

} // namespace quorby
