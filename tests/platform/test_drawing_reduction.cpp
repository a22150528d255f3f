// The rules that leave out drawing which would not change the screen: a fill that a later one covers,
// and a box whose group the screen already shows. Each case is a list of operations, what the screen
// showed before it, which operations are drawn, and what the screen shows after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/DrawingReduction.h"

namespace quorby {
namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kBack = MakeColor(255, 228, 255);
constexpr Color kGreen = MakeColor(0, 192, 0);
constexpr Color kRed = MakeColor(192, 0, 0);

// Two scoreboard boxes, a box that reaches into the first, and a cell of the board.
constexpr Rect kBoxA{10, 10, 110, 50};
constexpr Rect kBoxB{10, 60, 110, 100};
constexpr Rect kAcross{100, 40, 200, 70};
constexpr Rect kCell{300, 300, 360, 340};

DrawingOp Fill(const Rect& rc, Color brush = kBack, Color pen = kBack) {
    DrawingOp op;
    op.kind = DrawingKind::Rectangle;
    op.rect = rc;
    op.state.penColor = pen;
    op.state.brushColor = brush;
    return op;
}

DrawingOp Text(const std::string& text, const Rect& rc, Color color = kGreen, int font = 0) {
    DrawingOp op;
    op.kind = DrawingKind::DrawText;
    op.rect = rc;
    op.text = text;
    op.flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    op.state.font = font;
    op.state.textColor = color;
    op.state.bkMode = BkMode::Transparent;
    return op;
}

DrawingOp Out(int x, int y, const std::string& text) {
    DrawingOp op;
    op.kind = DrawingKind::TextOut;
    op.to = {x, y};
    op.text = text;
    return op;
}

DrawingOp Line(Point from, Point to) {
    DrawingOp op;
    op.kind = DrawingKind::LineTo;
    op.from = from;
    op.to = to;
    return op;
}

ShownGroup Group(const DrawingOp& fill, std::vector<DrawingOp> texts = {}) {
    return {fill, std::move(texts)};
}

// A group as "left,top:text|text".
std::vector<std::string> Summary(const ScreenMemory& memory) {
    std::vector<std::string> out;
    for (const ShownGroup& g : memory) {
        std::string line = std::to_string(g.fill.rect.left) + "," + std::to_string(g.fill.rect.top) + ":";
        for (std::size_t t = 0; t < g.texts.size(); ++t) {
            line += (t > 0 ? "|" : "") + g.texts[t].text;
        }
        out.push_back(line);
    }
    return out;
}

struct ReductionCase {
    const char* name;
    ScreenMemory before;
    std::vector<DrawingOp> ops;
    std::vector<bool> drawn;
    std::vector<std::string> after;
};

TEST(DrawingReduction, WhatIsDrawnAndWhatTheScreenShowsAfter) {
    const ShownGroup points = Group(Fill(kBoxA), {Text("POINTS", kBoxA)});
    const ShownGroup seven = Group(Fill(kBoxB), {Text("7", kBoxB, kRed)});
    const ReductionCase cases[] = {
        {"nothing known: all is drawn and the groups are remembered",
         {},
         {Fill(kBoxA), Text("POINTS", kBoxA)},
         {true, true},
         {"10,10:POINTS"}},
        {"a fill a later fill covers is dead",
         {},
         {Fill(kBoxA, kBlack), Fill(kBoxA)},
         {false, true},
         {"10,10:"}},
        {"a text a later fill covers is dead",
         {},
         {Text("6", kBoxA), Fill({0, 0, 200, 200})},
         {false, true},
         {"0,0:"}},
        {"a fill only partly covered is drawn",
         {},
         {Fill(kBoxA, kBlack), Fill(kAcross)},
         {true, true},
         {"100,40:"}},
        {"an unchanged group is left out",
         {points},
         {Fill(kBoxA), Text("POINTS", kBoxA)},
         {false, false},
         {"10,10:POINTS"}},
        {"a tick: the erase is dead and the unchanged box left out",
         {points},
         {Fill(kBoxA), Fill(kBoxA), Text("POINTS", kBoxA)},
         {false, false, false},
         {"10,10:POINTS"}},
        {"a changed value is drawn",
         {seven},
         {Fill(kBoxB), Text("6", kBoxB, kRed)},
         {true, true},
         {"10,60:6"}},
        {"a changed colour is drawn",
         {seven},
         {Fill(kBoxB), Text("7", kBoxB, kGreen)},
         {true, true},
         {"10,60:7"}},
        {"a changed font is drawn",
         {seven},
         {Fill(kBoxB), Text("7", kBoxB, kRed, 1)},
         {true, true},
         {"10,60:7"}},
        {"a changed brush is drawn",
         {seven},
         {Fill(kBoxB, kBlack), Text("7", kBoxB, kRed)},
         {true, true},
         {"10,60:7"}},
        {"a group without its text is drawn", {points}, {Fill(kBoxA)}, {true}, {"10,10:"}},
        {"the scoreboard's order: boxes first, then their texts",
         {points, seven},
         {Fill(kBoxA), Fill(kBoxB), Text("POINTS", kBoxA), Text("6", kBoxB, kRed)},
         {false, true, false, true},
         {"10,10:POINTS", "10,60:6"}},
        {"what is drawn before the group and reaches into it keeps the group drawn",
         {points},
         {Fill(kAcross, kBlack), Fill(kBoxA), Text("POINTS", kBoxA)},
         {true, true, true},
         {"10,10:POINTS"}},
        {"a text reaching out of its box ends the group and forgets it",
         {points},
         {Fill(kBoxA), Text("POINTS", kAcross)},
         {true, true},
         {}},
        {"drawing over a group after it forgets it; an unchanged group is still left out",
         {points},
         {Fill(kBoxA), Text("POINTS", kBoxA), Text("x", kAcross)},
         {false, false, true},
         {}},
        {"a known group nothing touches stays known",
         {points},
         {Fill(kCell, kBlack)},
         {true},
         {"10,10:POINTS", "300,300:"}},
        {"a TextOut is never dead, and keeps an unchanged group after it drawn",
         {points},
         {Out(400, 400, "far"), Fill(kBoxA), Text("POINTS", kBoxA), Fill({390, 390, 600, 600})},
         {true, true, true, true},
         {"10,10:POINTS", "390,390:"}},
        {"a TextOut forgets every group before it",
         {points},
         {Fill(kCell), Out(0, 0, "x")},
         {true, true},
         {}},
        {"a line is never left out, and keeps a group before it drawn",
         {points},
         {Line({0, 0}, {5, 0}), Fill(kBoxA), Text("POINTS", kBoxA), Fill(kCell)},
         {true, true, true, true},
         {"10,10:POINTS", "300,300:"}},
        {"an empty fill is not remembered", {}, {Fill({5, 5, 5, 9})}, {true}, {}},
    };
    for (const ReductionCase& c : cases) {
        EXPECT_EQ(OpsToDraw(c.ops, c.before), c.drawn) << c.name;
        EXPECT_EQ(Summary(ShownAfter(c.ops, c.before)), c.after) << c.name;
    }
}

} // namespace
} // namespace quorby
