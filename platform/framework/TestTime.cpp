#include "platform/framework/TestTime.h"

#include <cstdlib>
#include <string_view>

#include "platform/DecimalText.h"
#include "platform/framework/DocString.h"
#include "platform/framework/FrameworkTexts.h"

namespace quorby {

TestTime TestTimeFromValue(const char* value) {
    if (value == nullptr || *value == '\0') {
        return {};
    }
    TestTime result{ParseTimeValue(value), {}};
    if (!result.time) {
        result.complaint = FormatText(BAD_TEST_TIME_TEXT, TEST_TIME_VARIABLE, value);
    }
    return result;
}

TestTime TestTimeFromEnvironment() {
    return TestTimeFromValue(std::getenv(TEST_TIME_VARIABLE));
}

} // namespace quorby
