// The fixed calendar time of whole-program tests: with QUORBY_TEST_TIME set, the game deals the same
// numbers at every start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorby {

inline constexpr const char* TEST_TIME_VARIABLE = "QUORBY_TEST_TIME";

struct TestTime {
    std::optional<std::int64_t> time; // the time to fix; none when unset or unusable
    std::string complaint;            // a sentence for the user when the value is not a time; else empty
};

// A set value that is not a whole number of seconds fixes nothing: the clock runs, and the complaint
// says why, naming the setting as the user gave it (the variable, a page's parameter).
TestTime TestTimeFromText(std::string_view value, std::string_view name);

// The variable's value; null when it is unset.
TestTime TestTimeFromValue(const char* value);

// From QUORBY_TEST_TIME.
TestTime TestTimeFromEnvironment();

} // namespace quorby
