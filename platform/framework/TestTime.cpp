/*
 * Passes the environment variable's value through a null check to the parser, which yields a time,
 * a complaint, or neither.
 */
#include "platform/framework/TestTime.h"

#include <cstdlib>

#include "platform/DecimalText.h"
#include "platform/framework/DocString.h"
#include "platform/framework/FrameworkTexts.h"

namespace quorby {

TestTime TestTimeFromText(std::string_view value, std::string_view name) {
    // An empty value counts as unset, so it brings no complaint.
    if (value.empty()) {
        return {};
    }
    TestTime result{ParseTimeValue(value), {}};
    if (!result.time) {
        result.complaint = FormatText(BAD_TEST_TIME_TEXT, name, value);
    }
    return result;
}

TestTime TestTimeFromValue(const char* value) {
    // Null must be caught before the conversion to string_view, which would read through it.
    return value == nullptr ? TestTime{} : TestTimeFromText(value, TEST_TIME_VARIABLE);
}

TestTime TestTimeFromEnvironment() {
    return TestTimeFromValue(std::getenv(TEST_TIME_VARIABLE));
}

} // namespace quorby
