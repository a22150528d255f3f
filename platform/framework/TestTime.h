// The fixed calendar time of whole-program tests: with QUORBY_TEST_TIME set, the game deals the same
// numbers at every start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorby {

inline constexpr const char* TEST_TIME_VARIABLE = "QUORBY_TEST_TIME";

struct TestTime {
    std::optional<std::int64_t> time; // the time to fix; none when unset or unusable
    std::string complaint;            // a line for the user when the value is not a time; else empty
};

// A set value that is not a whole number of seconds fixes nothing: the clock runs, and the complaint
// says why.
TestTime TestTimeFromValue(const char* value);

// From QUORBY_TEST_TIME.
TestTime TestTimeFromEnvironment();

} // namespace quorby
