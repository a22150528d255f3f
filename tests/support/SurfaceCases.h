// Drawing cases every Surface back end must draw to the same pixels: rectangles (fill and outline),
// lines and single-line text placement. The Qt and the GDI surface tests both run these tables.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace quorby::testcases {

// Canvas sizes the tables are written for.
constexpr int RECT_CANVAS_WIDTH = 24;
constexpr int RECT_CANVAS_HEIGHT = 20;
constexpr int LINE_CANVAS_SIZE = 12;

struct RectCase {
    const char* name;
    Rect rc;
    int penWidth;
    Rect fill;   // the pixels covered (left, top, right, bottom), empty for none
    Rect inside; // the pixels left to the brush
};

inline const std::vector<RectCase>& RectCases() {
    static const std::vector<RectCase> cases{
        {"Plain", {2, 3, 10, 8}, 1, {2, 3, 10, 8}, {3, 4, 9, 7}},
        {"WholeImage", {0, 0, 24, 20}, 1, {0, 0, 24, 20}, {1, 1, 23, 19}},
        {"OnePixelWideIsAllOutline", {5, 5, 6, 9}, 1, {5, 5, 6, 9}, {}},
        {"TwoByTwoIsAllOutline", {5, 5, 7, 7}, 1, {5, 5, 7, 7}, {}},
        {"InvertedIsNormalised", {10, 8, 2, 3}, 1, {2, 3, 10, 8}, {3, 4, 9, 7}},
        {"EmptyDrawsNothing", {4, 4, 4, 10}, 1, {}, {}},
        {"WidePenGrowsInwards", {2, 2, 12, 12}, 2, {2, 2, 12, 12}, {4, 4, 10, 10}},
        {"ClippedByTheImage", {-3, -3, 4, 4}, 1, {0, 0, 4, 4}, {0, 0, 3, 3}},
        {"PenWiderThanTheSpanIsAllOutline", {2, 2, 5, 12}, 4, {2, 2, 5, 12}, {}},
    };
    return cases;
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> pixels;
};

inline const std::vector<LineCase>& LineCases() {
    static const std::vector<LineCase> cases{
        {"Rightwards", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"Leftwards", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"Downwards", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {"Upwards", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {"Diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"ToItselfDrawsNothing", {5, 5}, {5, 5}, {}},
    };
    return cases;
}

// Single-line placement in the rectangle PLACE_RECT: the text cell at the left edge, the centre or the
// right edge, at the top or centred by its cell height.
constexpr Rect PLACE_RECT{20, 40, 280, 140};
enum class Across { Left, Centre, Right };

struct PlaceCase {
    const char* name;
    unsigned flags;
    Across across;
    bool middle;
};

inline const std::vector<PlaceCase>& PlaceCases() {
    static const std::vector<PlaceCase> cases{
        {"Left", DT_SINGLELINE, Across::Left, false},
        {"CenterTop", DT_CENTER | DT_SINGLELINE, Across::Centre, false},
        {"CenterMiddle", DT_CENTER | DT_VCENTER | DT_SINGLELINE, Across::Centre, true},
        {"RightMiddle", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, Across::Right, true},
        {"VCenterNeedsSingleLine", DT_VCENTER, Across::Left, false},
    };
    return cases;
}

// Where a text cell of this size goes in PLACE_RECT for the case.
constexpr Point PlacedCell(const PlaceCase& c, Size cell) {
    const Rect& r = PLACE_RECT;
    const int x = c.across == Across::Left     ? r.left
                  : c.across == Across::Centre ? r.left + (r.Width() - cell.cx) / 2
                                               : r.right - cell.cx;
    const int y = c.middle ? r.top + (r.Height() - cell.cy) / 2 : r.top;
    return {x, y};
}

// The game's font cell heights, on screen sizes from 780 x 540 up.
constexpr std::array<int, 13> GAME_FONT_HEIGHTS{61, 30, 21, 37, 20, 45, 22, 15, 27, 82, 35, 28, 49};

constexpr bool Contains(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace quorby::testcases
