// The rules that leave out drawing which would not change the screen: a fill that a later one covers,
// a box whose group the screen already shows, and a transparent text drawn again over itself. Each case is a
// list of operations, what the screen showed before it, which operations are drawn, and what the screen shows
// after.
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
// Shares a 10 by 10 corner with each box, x from 100 to 110, at y 40 to 50 in the first and 60 to
// 70 in the second, without covering either.
constexpr Rect kAcross{100, 40, 200, 70};
constexpr Rect kCell{300, 300, 360, 340};
constexpr Rect kHint{10, 200, 300, 230};

// The pen keeps its default when a case changes the brush, so Fill(kBoxB, kBlack) differs from the
// remembered box in its brush alone. A fill of no width, such as {5, 5, 5, 9}, is still drawn but
// leaves no group behind.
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
    // The mode decides whether a lone text is remembered: a transparent one can be left out when
    // repeated, an opaque one is drawn again.
    op.state.bkMode = BkMode::Transparent;
    return op;
}

// Only a starting point is set, with no rectangle to bound the text, so the rules treat it as
// reaching anywhere. It is drawn even when a later fill surrounds its point, it makes a known
// group after it be drawn, and it forgets the groups and texts before it.
DrawingOp Out(int x, int y, const std::string& text) {
    DrawingOp op;
    op.kind = DrawingKind::TextOut;
    op.to = {x, y};
    op.text = text;
    return op;
}

// Even a line clear of the box, from (0, 0) to (5, 0) while kBoxA starts at (10, 10), makes the
// known group after it be drawn.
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

// Only the top left corner is printed, which is enough to tell these rectangles apart. Colours and
// fonts do not show in a summary, so a box redrawn in green still reads "10,60:7".
std::string PlaceOf(const DrawingOp& op) {
    return std::to_string(op.rect.left) + "," + std::to_string(op.rect.top) + ":";
}

// A group as "left,top:text|text", then each remembered text as "text left,top:text".
std::vector<std::string> Summary(const ScreenMemory& memory) {
    std::vector<std::string> out;
    for (const ShownGroup& g : memory.groups) {
        std::string line = PlaceOf(g.fill);
        for (std::size_t t = 0; t < g.texts.size(); ++t) {
            line += (t > 0 ? "|" : "") + g.texts[t].text;
        }
        out.push_back(line);
    }
    // A transparent text inside a box appears twice, in its group and here, because it is
    // remembered both ways.
    for (const DrawingOp& text : memory.texts) {
        out.push_back("text " + PlaceOf(text) + text.text);
    }
    return out;
}

struct ReductionCase {
    const char* name;
    ScreenMemory before;
    std::vector<DrawingOp> ops;
    // One entry for each operation, in list order; false means left out.
    std::vector<bool> drawn;
    std::vector<std::string> after;
};

TEST(DrawingReduction, WhatIsDrawnAndWhatTheScreenShowsAfter) {
    const ShownGroup points = Group(Fill(kBoxA), {Text("POINTS", kBoxA)});
    const ShownGroup seven = Group(Fill(kBoxB), {Text("7", kBoxB, kRed)});
    const DrawingOp hint = Text("To exit", kHint, kRed);
    DrawingOp opaqueHint = hint;
    opaqueHint.state.bkMode = BkMode::Opaque;
    // No separate text is remembered here, so a match rests on the group alone. Leaving the group
    // out still adds its text to the memory, hence "text 10,10:POINTS" afterwards.
    const ScreenMemory known{{points}, {}};
    // In the tick, the first fill is dead because the second covers it, and the second with its
    // text matches the known group: false, false, false. Were the dead erase still counted, it
    // would reach into the box and force it to be drawn, as the kAcross fill does. In the
    // scoreboard's order a text joins the fill that contains it, not the one just before it: kBoxA
    // is left out, while kBoxB went from "7" to "6" and is drawn whole, since its fill must erase
    // the old digit.
    const ReductionCase cases[] = {
        {"nothing known: all is drawn, the group and its text are remembered",
         {},
         {Fill(kBoxA), Text("POINTS", kBoxA)},
         {true, true},
         {"10,10:POINTS", "text 10,10:POINTS"}},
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
         known,
         {Fill(kBoxA), Text("POINTS", kBoxA)},
         {false, false},
         {"10,10:POINTS", "text 10,10:POINTS"}},
        {"a tick: the erase is dead and the unchanged box left out",
         known,
         {Fill(kBoxA), Fill(kBoxA), Text("POINTS", kBoxA)},
         {false, false, false},
         {"10,10:POINTS", "text 10,10:POINTS"}},
        {"a changed value is drawn",
         {{seven}, {}},
         {Fill(kBoxB), Text("6", kBoxB, kRed)},
         {true, true},
         {"10,60:6", "text 10,60:6"}},
        {"a changed colour is drawn",
         {{seven}, {}},
         {Fill(kBoxB), Text("7", kBoxB, kGreen)},
         {true, true},
         {"10,60:7", "text 10,60:7"}},
        {"a changed font is drawn",
         {{seven}, {}},
         {Fill(kBoxB), Text("7", kBoxB, kRed, 1)},
         {true, true},
         {"10,60:7", "text 10,60:7"}},
        {"a changed brush is drawn",
         {{seven}, {}},
         {Fill(kBoxB, kBlack), Text("7", kBoxB, kRed)},
         {true, true},
         {"10,60:7", "text 10,60:7"}},
        {"a group without its text is drawn", known, {Fill(kBoxA)}, {true}, {"10,10:"}},
        {"the scoreboard's order: boxes first, then their texts",
         {{points, seven}, {}},
         {Fill(kBoxA), Fill(kBoxB), Text("POINTS", kBoxA), Text("6", kBoxB, kRed)},
         {false, true, false, true},
         {"10,10:POINTS", "10,60:6", "text 10,10:POINTS", "text 10,60:6"}},
        {"what is drawn before the group and reaches into it keeps the group drawn",
         known,
         {Fill(kAcross, kBlack), Fill(kBoxA), Text("POINTS", kBoxA)},
         {true, true, true},
         {"10,10:POINTS", "text 10,10:POINTS"}},
        {"a text reaching out of its box ends the group and forgets it",
         known,
         {Fill(kBoxA), Text("POINTS", kAcross)},
         {true, true},
         {"text 100,40:POINTS"}},
        {"drawing over a group after it forgets it; an unchanged group is still left out",
         known,
         {Fill(kBoxA), Text("POINTS", kBoxA), Text("x", kAcross)},
         {false, false, true},
         {"text 100,40:x"}},
        {"a known group nothing touches stays known",
         known,
         {Fill(kCell, kBlack)},
         {true},
         {"10,10:POINTS", "300,300:"}},
        {"a TextOut is never dead, and keeps an unchanged group after it drawn",
         known,
         {Out(400, 400, "far"), Fill(kBoxA), Text("POINTS", kBoxA), Fill({390, 390, 600, 600})},
         {true, true, true, true},
         {"10,10:POINTS", "390,390:", "text 10,10:POINTS"}},
        {"a TextOut forgets everything before it",
         {{points}, {hint}},
         {Fill(kCell), Out(0, 0, "x")},
         {true, true},
         {}},
        {"a line is never left out, and keeps a group before it drawn",
         known,
         {Line({0, 0}, {5, 0}), Fill(kBoxA), Text("POINTS", kBoxA), Fill(kCell)},
         {true, true, true, true},
         {"10,10:POINTS", "300,300:", "text 10,10:POINTS"}},
        {"an empty fill is not remembered", {}, {Fill({5, 5, 5, 9})}, {true}, {}},
        {"a transparent text drawn again over itself is left out",
         {{}, {hint}},
         {hint},
         {false},
         {"text 10,200:To exit"}},
        {"a text drawn again over what was drawn before it in the list is drawn",
         {{}, {hint}},
         {Fill(kCell), Fill({100, 190, 150, 210}), hint},
         {true, true, true},
         {"300,300:", "text 10,200:To exit"}},
        {"a changed text is drawn",
         {{}, {hint}},
         {Text("To exit", kHint, kGreen)},
         {true},
         {"text 10,200:To exit"}},
        {"an opaque text is drawn and not remembered", {{}, {opaqueHint}}, {opaqueHint}, {true}, {}},
        {"a remembered text something draws over is forgotten",
         {{}, {hint}},
         {Fill(kHint)},
         {true},
         {"10,200:"}},
    };
    for (const ReductionCase& c : cases) {
        // Groups are compared with the screen before the list, so the "x" drawn later across kBoxA
        // does not bring the unchanged group back: false, false, true.
        EXPECT_EQ(OpsToDraw(c.ops, c.before), c.drawn) << c.name;
        // The full list is passed, not just what was drawn, because the screen shows the
        // operations left out as well.
        EXPECT_EQ(Summary(ShownAfter(c.ops, c.before)), c.after) << c.name;
    }
}

} // namespace
} // namespace quorby
