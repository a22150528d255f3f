// The pixel rules the self-drawing surfaces share: which fills a Rectangle and a line make, and where
// the lines of a DrawText go.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PixelRules.h"

namespace quorby {
namespace {

// The two colours differ, so a fill with the wrong one, or fills in the wrong order, fails the
// comparison.
constexpr Color kPen = MakeColor(0, 0, 0);
constexpr Color kBrush = MakeColor(255, 0, 0);

std::vector<PixelFill> FillsOf(const Rect& rc, int penWidth, Color pen, Color brush) {
    const RectangleFills fills = RectangleFillsFor(rc, penWidth, pen, brush);
    // Only the first count entries are fills; what the container holds beyond them is left out of
    // the comparison.
    return {fills.fills.begin(), fills.fills.begin() + fills.count};
}

struct RectangleCase {
    const char* name;
    Rect rc;
    int penWidth;
    Color brush;
    std::vector<PixelFill> fills;
};

TEST(PixelRules, RectangleFills) {
    // The expected order is inside, top, bottom, left, right. Right and bottom edges are
    // exclusive, and the sides run only between the top and bottom strips, so corners are not
    // filled twice. A pen of 0 draws like 1. In the 2 by 5 box the pen of 9 acts as 2: rows 0-1
    // and 3-4 are strips, both sides cover row 2, and no inside is left.
    const RectangleCase cases[] = {
        {"empty", {5, 5, 5, 9}, 1, kBrush, {}},
        {"one colour fills once", {0, 0, 4, 3}, 2, kPen, {{{0, 0, 4, 3}, kPen}}},
        {"thin pen",
         {0, 0, 4, 4},
         1,
         kBrush,
         {{{1, 1, 3, 3}, kBrush},
          {{0, 0, 4, 1}, kPen},
          {{0, 3, 4, 4}, kPen},
          {{0, 1, 1, 3}, kPen},
          {{3, 1, 4, 3}, kPen}}},
        {"corners either way", {4, 4, 0, 0}, 0, kBrush, FillsOf({0, 0, 4, 4}, 1, kPen, kBrush)},
        {"wide pen grows inwards",
         {10, 20, 16, 30},
         2,
         kBrush,
         {{{12, 22, 14, 28}, kBrush},
          {{10, 20, 16, 22}, kPen},
          {{10, 28, 16, 30}, kPen},
          {{10, 22, 12, 28}, kPen},
          {{14, 22, 16, 28}, kPen}}},
        {"pen wider than the box: the sides meet",
         {0, 0, 2, 5},
         9,
         kBrush,
         {{{0, 0, 2, 2}, kPen}, {{0, 3, 2, 5}, kPen}, {{0, 2, 2, 3}, kPen}, {{0, 2, 2, 3}, kPen}}},
    };
    for (const RectangleCase& c : cases) {
        EXPECT_EQ(FillsOf(c.rc, c.penWidth, kPen, c.brush), c.fills) << c.name;
    }
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    int penWidth;
    std::vector<Rect> fills;
};

TEST(PixelRules, LineFills) {
    // The start pixel is drawn and the end pixel is not, in either direction: from x 5 to 2 the
    // pixels are 5, 4 and 3, hence the fill 3 to 6. Straight lines make one fill, slanted ones a
    // pen-sized square per step. In the shallow case y runs 0, -1, -1, -2, as -0.5 and -1.5 round
    // away from zero, and each square starts one pixel up and left of its point.
    const LineCase cases[] = {
        {"no length", {3, 3}, {3, 3}, 1, {}},
        {"right: start in, end out", {2, 1}, {5, 1}, 1, {{2, 1, 5, 2}}},
        {"left: start in, end out", {5, 1}, {2, 1}, 1, {{3, 1, 6, 2}}},
        {"down", {0, 0}, {0, 3}, 0, {{0, 0, 1, 3}}},
        {"up", {0, 3}, {0, 0}, 1, {{0, 1, 1, 4}}},
        {"wide straight pen centred", {0, 5}, {4, 5}, 3, {{0, 4, 4, 7}}},
        {"diagonal", {0, 0}, {3, 3}, 1, {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}},
        {"shallow, wide pen",
         {0, 0},
         {4, -2},
         2,
         {{-1, -1, 1, 1}, {0, -2, 2, 0}, {1, -2, 3, 0}, {2, -3, 4, -1}}},
    };
    for (const LineCase& c : cases) {
        std::vector<Rect> fills;
        ForEachLineFill(c.from, c.to, c.penWidth, [&](const Rect& r) { fills.push_back(r); });
        EXPECT_EQ(fills, c.fills) << c.name;
    }
}

TEST(PixelRules, PlaceTextLine) {
    // A text of 21 by 8 in a box of 50 by 30. Halves are cut: (50 - 21) / 2 is 14, so centred text
    // starts at x 24. When centre and right are both set, centre wins.
    const struct {
        unsigned flags;
        Point at;
    } cases[] = {
        {DT_LEFT, {10, 20}},
        {DT_CENTER, {10 + (50 - 21) / 2, 20}},
        {DT_RIGHT, {60 - 21, 20}},
        {DT_VCENTER, {10, 20 + (30 - 8) / 2}},
        {DT_CENTER | DT_VCENTER, {24, 31}},
        {DT_CENTER | DT_RIGHT, {24, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceTextLine({10, 20, 60, 50}, c.flags, 21, 8), c.at) << c.flags;
    }
}

struct TextCase {
    const char* name;
    std::string text;
    Rect rc;
    unsigned flags;
    // Each line as text@top with its flags.
    std::vector<std::string> lines;
};

TEST(PixelRules, TextLines) {
    // The flags after the slash are those passed on per line. A single line keeps its own: 32 + 4
    // + 2 = 38. Several lines keep only the horizontal part, so centre with vertical centre gives
    // 1. Without word breaking "aa bb cc" stays whole though it is 80 wide in 30. In the last case
    // the tops 3, 13 and 23 lie above the bottom at 24, and the fourth, 33, does not.
    const TextCase cases[] = {
        {"empty rectangle", "a b", {0, 0, 0, 40}, DT_SINGLELINE, {}},
        {"single line keeps its box and flags",
         "ab\ncd",
         {0, 5, 30, 40},
         DT_SINGLELINE | DT_VCENTER | DT_RIGHT,
         {"ab\ncd@5/38"}},
        {"line feeds only",
         "aa bb cc\ndd",
         {0, 0, 30, 40},
         DT_CENTER | DT_VCENTER,
         {"aa bb cc@0/1", "dd@10/1"}},
        {"word breaking", "aa bb cc", {0, 0, 50, 40}, DT_WORDBREAK | DT_RIGHT, {"aa bb@0/2", "cc@10/2"}},
        {"stops at the bottom", "a\nb\nc\nd", {0, 3, 10, 24}, 0, {"a@3/0", "b@13/0", "c@23/0"}},
    };
    const auto monospace = [](std::string_view run) { return static_cast<int>(run.size()) * 10; };
    for (const TextCase& c : cases) {
        std::vector<std::string> lines;
        ForEachTextLine(c.text, c.rc, c.flags, 10, monospace,
                        [&](std::string_view line, const Rect& box, unsigned flags) {
                            // The box spans the full width whatever the alignment; placing the
                            // text inside it is left to the flags.
                            EXPECT_EQ(box.left, c.rc.left) << c.name;
                            EXPECT_EQ(box.right, c.rc.right) << c.name;
                            // A single line gets the rectangle's whole height, which vertical
                            // centring needs. Other lines get the line height of 10, even where
                            // that passes the bottom.
                            const int height = (c.flags & DT_SINGLELINE) != 0 ? c.rc.Height() : 10;
                            EXPECT_EQ(box.Height(), height) << c.name;
                            lines.push_back(std::string(line) + "@" + std::to_string(box.top) + "/" +
                                            std::to_string(flags));
                        });
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

} // namespace
} // namespace quorby
