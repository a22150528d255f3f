/*
 * Checks the wording that the screens and the window caption show: date, caption, help paragraphs,
 * recap prompt and numbers. The texts come from functions and constants that need no surface, so
 * strings are compared alone. The long help text is checked at its start, at some paragraph joints
 * and at its end, not in full.
 */
#include <gtest/gtest.h>

#include "core/Version.h"
#include "ui/CaptionText.h"
#include "ui/InstructionTexts.h"
#include "ui/NumberText.h"
#include "ui/RecapTexts.h"

namespace quorby {
namespace {

TEST(DateText, MonthDayHourWithoutLeadingZerosTheRestTwoDigits) {
    struct Case {
        LocalTime time;
        const char* text;
    };
    // Only the last two digits of the year remain, so 2105 reads 05 and 2000 reads 00.
    const Case cases[] = {
        {{2026, 3, 7, 9, 5, 3}, "3/7/26 9:05:03"},
        {{1999, 12, 31, 23, 59, 59}, "12/31/99 23:59:59"},
        {{2000, 1, 1, 0, 0, 0}, "1/1/00 0:00:00"},
        {{2105, 10, 10, 10, 10, 10}, "10/10/05 10:10:10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateText(c.time), c.text);
    }
    // Without a time the text is empty, and BuildCaption must cope with that too.
    EXPECT_EQ(FormatDateText(std::nullopt), "");
}

TEST(Caption, JoinsPrefixDateAndVersion) {
    const std::string caption = BuildCaption("3/7/26 9:05:03");
    EXPECT_EQ(caption.rfind("Quorby - ", 0), 0u);
    EXPECT_EQ(caption, std::string(CAPTION_PREFIX) + "3/7/26 9:05:03 -- Version D611");
    EXPECT_TRUE(CAPTION_PREFIX.ends_with(" -- "));
    EXPECT_EQ(CAPTION_PREFIX.find('\n'), std::string_view::npos);
    // An empty date leaves no trace of its own: the dashes that end the prefix are followed
    // directly by those before the version.
    EXPECT_EQ(BuildCaption(""), std::string(CAPTION_PREFIX) + " -- Version " + VERSION_TEXT);
}

TEST(InstructionText, PiecesInOrderThenTheClosingNotice) {
    const std::string help = BuildHelp1();
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(help.rfind("This game is about finding a prime number. A prime number is one that can only be "
                         "divided by 1 and by itself. For example, 5, 7, 23,",
                         0),
              0u);
    // The empty line after the first paragraph and the indents of the two that start with "\n   ".
    EXPECT_NE(help.find("themselves. \n\nAfter you press the space bar"), std::string::npos);
    EXPECT_NE(help.find("during a game. \n   At the end of a game"), std::string::npos);
    EXPECT_NE(help.find("left-click on it."), std::string::npos);
    EXPECT_NE(help.find("of perfect scores (140 points each). \n\n"), std::string::npos);
    EXPECT_TRUE(help.ends_with(HELP1_CLOSING_NOTICE));
    EXPECT_TRUE(HELP1_CLOSING_NOTICE.starts_with("\n\n"));
    EXPECT_GT(HELP1_CLOSING_NOTICE.size(), 2u);
    // A second build must not add to the first.
    EXPECT_EQ(BuildHelp1(), help);

    const std::string help2 = BuildHelp2();
    EXPECT_TRUE(help2.starts_with("\n\n"));
    // The search starts behind the two leading line feeds.
    EXPECT_EQ(help2.find('\n', 2), std::string::npos) << "one paragraph";
}

TEST(RecapTexts, PromptOffersTheSpaceBarOnlyBeforeTheTwentiethGame) {
    EXPECT_EQ(RecapPromptFor(1), RECAP_PROMPT_MORE_GAMES);
    EXPECT_EQ(RecapPromptFor(19), RECAP_PROMPT_MORE_GAMES);
    EXPECT_EQ(RecapPromptFor(20), RECAP_PROMPT_LAST_GAME);
    // The recap draws this heading centred, so the 35 characters before the word help decide where
    // it lands.
    EXPECT_EQ(HEAD_SCORES.find("SCORES"), 35u);
}

TEST(NumberText, PlainDecimal) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(7), "7");
    EXPECT_EQ(NumberText(140), "140");
    EXPECT_EQ(NumberText(2800), "2800");
    // Negative values keep their sign.
    EXPECT_EQ(NumberText(-3), "-3");
}

} // namespace
} // namespace quorby
