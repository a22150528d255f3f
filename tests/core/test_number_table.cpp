// The table is the only thing that makes the game's answers right: check it against an independent
// primality test.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/NumberTable.h"

namespace quorby {
namespace {

// Trial division needs to go no further than the square root, because a composite n has a divisor
// d with d * d <= n: 481 is caught at 13 (13 * 37), while 2 never enters the loop and counts as
// prime.
bool IsPrime(int n) {
    if (n < 2) {
        return false;
    }
    for (int d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

// A plain decimal text of at most three digits, without leading zeros.
bool IsPlainNumber(std::string_view text) {
    // The empty check must stand before text[0], which has nothing to read in an empty view.
    // Refusing a leading zero also refuses "0" itself.
    if (text.empty() || text.size() > 3 || text[0] == '0') {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

TEST(NumberTable, GroupZeroIsPrimeAndEveryOtherGroupComposite) {
    for (int g = 0; g < NUMBER_GROUPS; ++g) {
        int previous = 0;
        for (std::string_view text : NumberTable[g]) {
            // An ASSERT, since std::stoi below throws on text that doesn't start as a number.
            ASSERT_TRUE(IsPlainNumber(text)) << text;
            const int n = std::stoi(std::string(text));
            EXPECT_EQ(IsPrime(n), g == 0) << "group " << g << ": " << n;
            EXPECT_GT(n, previous) << "group " << g << " not ascending at " << n;
            previous = n;
        }
    }
}

TEST(NumberTable, HoldsOneHundredFortyDistinctTexts) {
    // Views compare by their characters, so a text found in two groups is kept once and leaves the
    // set short of DECK_SIZE.
    std::set<std::string_view> all;
    for (const NumberGroup& group : NumberTable) {
        all.insert(group.begin(), group.end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(DECK_SIZE));
}

TEST(NumberTable, GroupsShareWhatTheirEntriesHave) {
    auto all = [](int g, auto pred) {
        for (std::string_view text : NumberTable[g]) {
            if (!pred(std::stoi(std::string(text)))) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(all(1, [](int n) { return n % 2 == 1 && n % 7 == 0 && n % 5 != 0; }));
    // 143 passes as 11 * 13; 55 and 77 are multiples of 11 but fail on the factors 5 and 7.
    EXPECT_TRUE(all(2, [](int n) { return n % 2 == 1 && (n % 11 == 0 || n % 13 == 0) && n % 5 && n % 7; }));
    EXPECT_TRUE(all(4, [](int n) { return n % 2 == 1 && n % 3 == 0; }));
    EXPECT_TRUE(all(5, [](int n) { return n % 2 == 1 && n % 5 == 0; }));
    EXPECT_TRUE(all(6, [](int n) { return n % 2 == 0; }));
    EXPECT_EQ(NumberTable[2][18], "473");
    EXPECT_EQ(NumberTable[2][19], "481");
}

} // namespace
} // namespace quorby
