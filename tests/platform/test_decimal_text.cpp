// Whole numbers from text: the stored setting's 32-bit reading, the test time's 64-bit one, and what an
// unusable test time does.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/DecimalText.h"
#include "platform/framework/TestTime.h"

namespace quorby {
namespace {

TEST(DecimalText, OnlyASignAndDigitsWithinTheRangeAreANumber) {
    struct Case {
        const char* text;
        std::optional<int> profile;
        std::optional<std::int64_t> time;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"2", 2, 2},
        {"+7", 7, 7},
        {"-12", -12, -12},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL}, // past 2038 for a time, too big for a setting
        {"9223372036854775807", std::nullopt, INT64_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseProfileInt(c.text), c.profile) << '"' << c.text << '"';
        EXPECT_EQ(ParseTimeValue(c.text), c.time) << '"' << c.text << '"';
    }
}

TEST(TestTime, AValueThatIsNoTimeFixesNothingAndSaysSo) {
    EXPECT_EQ(TestTimeFromValue(nullptr).time, std::nullopt);
    EXPECT_EQ(TestTimeFromValue(nullptr).complaint, "");
    EXPECT_EQ(TestTimeFromValue("").complaint, "") << "an empty value is as good as unset";

    const TestTime good = TestTimeFromValue("1700000000");
    EXPECT_EQ(good.time, std::optional<std::int64_t>(1700000000));
    EXPECT_EQ(good.complaint, "");

    const TestTime bad = TestTimeFromValue("tomorrow");
    EXPECT_EQ(bad.time, std::nullopt);
    EXPECT_EQ(bad.complaint,
              "QUORBY_TEST_TIME=\"tomorrow\" is not a whole number of seconds; the clock is not fixed");

    // A page's parameter is named as the page has it; a value with a zero byte is not cut short.
    EXPECT_EQ(TestTimeFromText("99999999999999999999", "?time").complaint,
              "?time=\"99999999999999999999\" is not a whole number of seconds; the clock is not fixed");
    EXPECT_EQ(TestTimeFromText(std::string_view("1\0"
                                                "2",
                                                3),
                               "?time")
                  .time,
              std::nullopt);
    EXPECT_EQ(TestTimeFromText("-5", "?time").time, std::optional<std::int64_t>(-5));
}

} // namespace
} // namespace quorby
