// Line breaking: where lines break, what happens to spaces and line feeds, and that every character of
// any text is placed exactly once or dropped as a separator.
#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/LineBreak.h"

namespace quorby {
namespace {

// Every character is 10 pixels wide.
int Monospace(std::string_view run) {
    // Width grows evenly with length, so the table's widths can be worked out by counting: 70
    // holds exactly seven characters, spaces included.
    return static_cast<int>(run.size()) * 10;
}

// Turns the start and length of each line back into its text, so a case can be read as strings.
// The positions themselves are compared in the tests further down.
std::vector<std::string> LineTexts(std::string_view text, int width, const RunWidth& measure = Monospace) {
    std::vector<std::string> out;
    for (const TextLine& line : BreakLines(text, width, measure)) {
        out.emplace_back(text.substr(line.start, line.length));
    }
    return out;
}

struct BreakCase {
    const char* name;
    // Line feeds are part of the text. Spaces that are expected to survive, such as an indent,
    // have to appear in the expected lines too.
    std::string text;
    int width;
    std::vector<std::string> lines;
};

class LineBreakTable : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTable, GivesTheLines) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(LineTexts(c.text, c.width), c.lines);
}

// The limit is inclusive: "aaa bbb" measures 70 and stays at width 70 but breaks at 69. An indent
// is measured with its words: "   bb" is 50 and fits in 70, "   bb cc" is 80 and does not. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTable,
    testing::Values(BreakCase{"FitsOnOneLine", "aaa bbb", 70, {"aaa bbb"}},
                    BreakCase{"WordEndingOnTheEdgeStays", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
                    BreakCase{"BreaksBeforeTheCrossingWord", "aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
                    BreakCase{"SpacesAtABreakAreDropped", "aa    bb", 30, {"aa", "bb"}},
                    BreakCase{"TrailingSpacesAreDropped", "aa  ", 100, {"aa"}},
                    BreakCase{"LineFeedAlwaysBreaks", "aa\nbb", 1000, {"aa", "bb"}},
                    BreakCase{"TwoLineFeedsLeaveAnEmptyLine", "aa\n\nbb", 1000, {"aa", "", "bb"}},
                    BreakCase{"OnlyLineFeeds", "\n\n", 1000, {"", "", ""}},
                    BreakCase{"SpacesAfterALineFeedIndent", "aa\n   bb cc", 1000, {"aa", "   bb cc"}},
                    BreakCase{"IndentCountsTowardsTheWidth", "a\n   bb cc", 70, {"a", "   bb", "cc"}},
                    BreakCase{"TrailingSpaceBeforeALineFeed", "aa \nbb", 1000, {"aa", "bb"}},
                    BreakCase{"WideWordGetsItsOwnLine", "a verylongword b", 50, {"a", "verylongword", "b"}},
                    BreakCase{"IndentedWideWordStays", "\n  verylongword", 50, {"", "  verylongword"}},
                    BreakCase{"NoBreakAtAHyphen", "go left-click", 80, {"go", "left-click"}},
                    BreakCase{"ZeroWidthPutsOneWordALine", "a b c", 0, {"a", "b", "c"}},
                    BreakCase{"NegativeWidthPutsOneWordALine", "a b", -5, {"a", "b"}},
                    BreakCase{"EmptyTextIsOneEmptyLine", "", 100, {""}},
                    BreakCase{"OnlySpaces", "   ", 100, {""}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(LineBreak, MeasuresWholeRunsSoProportionalWidthsCount) {
    // 'W' is wide, 'i' narrow: "iiii iiii" fits in 90 but "WW WW" does not.
    const RunWidth proportional = [](std::string_view run) {
        int w = 0;
        for (char ch : run) {
            // A space takes the last branch and is 10 wide. "iiii iiii" comes to 8 * 5 + 10 = 50,
            // within 90; "WW WW" comes to 4 * 30 + 10 = 130 and has to break.
            w += ch == 'W' ? 30 : ch == 'i' ? 5 : 10;
        }
        return w;
    };
    EXPECT_EQ(LineTexts("iiii iiii", 90, proportional), (std::vector<std::string>{"iiii iiii"}));
    EXPECT_EQ(LineTexts("WW WW", 90, proportional), (std::vector<std::string>{"WW", "WW"}));
}

// The words a line takes one by one while the run still fits: what the search for each line's words
// must give.
std::vector<TextLine> WordByWord(std::string_view text, int width, const RunWidth& measure) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    for (;;) {
        // Without a further line feed find gives npos, which min turns into the end of the text.
        // [begin, feed) is then one paragraph in either case.
        const std::size_t feed = std::min(text.find('\n', begin), text.size());
        std::size_t lineStart = begin;
        for (;;) {
            // Only pos skips the spaces; lineStart stays before them. So an indent after a line
            // feed belongs to the line and counts towards its width.
            std::size_t pos = text.find_first_not_of(' ', lineStart);
            pos = std::min(pos, feed);
            // A paragraph of nothing but spaces never enters the word loop and so yields a line of
            // length 0.
            std::size_t lineEnd = lineStart;
            bool hasWord = false;
            while (pos < feed) {
                const std::size_t wordEnd = std::min(text.find(' ', pos), feed);
                // The first word is taken unmeasured, so a word wider than the line gets a line of
                // its own and the loop always moves on. The run is measured whole from lineStart:
                // for "aa bb cc" at 50, "aa bb" is 50 and stays, "aa bb cc" is 80 and stops with
                // lineEnd 5 and pos 6.
                if (hasWord && measure(text.substr(lineStart, wordEnd - lineStart)) > width) {
                    break;
                }
                hasWord = true;
                lineEnd = wordEnd;
                // pos jumps over the spaces while lineEnd stays at the word's end, which is how
                // spaces at a break or at the paragraph's end drop out.
                pos = std::min(text.find_first_not_of(' ', wordEnd), feed);
            }
            lines.push_back({lineStart, lineEnd - lineStart});
            if (pos >= feed) {
                break;
            }
            // The next line starts at the word that did not fit, so it has no leading spaces. Only
            // a paragraph's first line can be indented.
            lineStart = pos;
        }
        if (feed == text.size()) {
            return lines;
        }
        // After a final line feed begin equals the text's size. The loop then runs once more and
        // adds an empty line, so "\n\n" gives three.
        begin = feed + 1;
    }
}

// Paragraphs of words of many lengths and widths, with lines holding from one word to dozens: the same
// lines as adding words one by one.
TEST(LineBreak, FindsTheLinesAddingWordsOneByOneWould) {
    const RunWidth proportional = [](std::string_view run) {
        int w = 0;
        for (char ch : run) {
            w += ch == 'W' ? 31 : ch == 'i' ? 4 : ch == ' ' ? 7 : 11;
        }
        return w;
    };
    // A fixed seed makes a failure repeatable. The distributions may map the numbers differently
    // in another standard library, so the texts can differ there.
    std::mt19937 gen(11);
    const std::string alphabet = "Wiiaaaaa";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int words = std::uniform_int_distribution<int>(0, 120)(gen);
        for (int i = 0; i < words; ++i) {
            // Spaces go before the word, and a line feed may follow them. This gives indented
            // first lines, double spaces at breaks and spaces just before a line feed.
            text.append(std::uniform_int_distribution<int>(0, 2)(gen) == 0 ? "  " : " ");
            if (std::uniform_int_distribution<int>(0, 30)(gen) == 0) {
                text += '\n';
            }
            const int length = std::uniform_int_distribution<int>(1, 12)(gen);
            for (int k = 0; k < length; ++k) {
                text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
            }
        }
        // From -1, where each word stands alone, to 5000, which holds many of even the widest
        // words: twelve 'W' make 372.
        for (const int width : {-1, 30, 100, 250, 600, 1500, 5000}) {
            EXPECT_EQ(BreakLines(text, width, proportional), WordByWord(text, width, proportional))
                << "text \"" << text << "\" width " << width;
        }
    }
}

// Any text over a small alphabet: the lines come in order, never overlap, hold no line feed, and what
// lies between them is only spaces and line feeds; each line feed starts a new line; a line wider than
// the width holds a single word.
TEST(LineBreak, PlacesEveryCharacterOnceForAnyText) {
    std::mt19937 gen(7);
    // The space stands twice, so runs of spaces, the hard case, come up often.
    const std::string alphabet = "ab  \n";
    for (int round = 0; round < 3000; ++round) {
        std::string text(gen() % 40, ' ');
        for (char& ch : text) {
            ch = alphabet[gen() % alphabet.size()];
        }
        // From -10 to 69. The cast comes before the subtraction, since unsigned arithmetic would
        // wrap instead of going below zero.
        const int width = static_cast<int>(gen() % 80) - 10;
        const std::vector<TextLine> lines = BreakLines(text, width, Monospace);
        SCOPED_TRACE("text \"" + text + "\" width " + std::to_string(width));

        std::size_t feeds = 0;
        // The first character not yet accounted for. It moves through each gap and then past each
        // line, so a start below it would mean an overlap.
        std::size_t pos = 0;
        for (const TextLine& line : lines) {
            ASSERT_GE(line.start, pos);
            for (; pos < line.start; ++pos) {
                ASSERT_TRUE(text[pos] == ' ' || text[pos] == '\n');
                feeds += text[pos] == '\n';
            }
            const std::string_view drawn = std::string_view(text).substr(line.start, line.length);
            // substr cuts off at the end of the text, so a shorter result shows a line that
            // reaches beyond it.
            ASSERT_EQ(drawn.size(), line.length);
            EXPECT_EQ(drawn.find('\n'), std::string_view::npos);
            if (!drawn.empty()) {
                EXPECT_NE(drawn.back(), ' ');
            }
            const std::size_t firstInk = drawn.find_first_not_of(' ');
            // Leading spaces may be an indent, so the search for a second word begins at the first
            // other character.
            if (Monospace(drawn) > width && firstInk != std::string_view::npos) {
                EXPECT_EQ(drawn.find(' ', firstInk), std::string_view::npos);
            }
            pos = line.start + line.length;
        }
        for (; pos < text.size(); ++pos) {
            ASSERT_TRUE(text[pos] == ' ' || text[pos] == '\n');
            feeds += text[pos] == '\n';
        }
        const auto total = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(feeds, total);
        // At least one line more than there are line feeds; wrapping can only add to that.
        EXPECT_GE(lines.size(), total + 1);
    }
}

} // namespace
} // namespace quorby
