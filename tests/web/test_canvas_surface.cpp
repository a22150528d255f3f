// The web back end's pure parts under node: the canvas surface's rules on a recording canvas (edges on
// device pixels when magnified or shrunk, text placement from the characters' advances), the font
// mapping onto the shipped face and its widths, the printed page's SVG, the accelerator lookup and the
// cue samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/Accelerators.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/IconPixels.h"
#include "platform/web/SvgCanvas.h"
#include "platform/web/WebFont.h"
#include "platform/web/WebSoundPlayer.h"

namespace quorby {
namespace {

// Calls are kept in order.
class RecordingCanvas final : public Canvas {
  public:
    struct Text {
        std::string text;
        std::string font;
        int x;
        int baseline;
        Color color;
        Rect clip;
    };
    void FillRect(const Rect& rc, Color color) override { rects.push_back({rc, color}); }
    void FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                  const Rect& clip) override {
        texts.push_back({std::string(text), std::string(font), x, baseline, color, clip});
    }
    std::vector<std::pair<Rect, Color>> rects;
    std::vector<Text> texts;
};

constexpr Color kPen = MakeColor(255, 0, 0);
constexpr Color kBrush = MakeColor(0, 0, 255);

TEST(CanvasSurfaceTest, RectangleFillsInsideAndOutlinesTheOutermostPixels) {
    RecordingCanvas canvas;
    CanvasSurface s(canvas, 1.0);
    Pen pen(kPen);
    Brush brush(kBrush);
    s.SelectPen(&pen);
    s.SelectBrush(&brush);
    s.Rectangle({10, 20, 30, 25});
    const std::vector<std::pair<Rect, Color>> expected = {
        {{11, 21, 29, 24}, kBrush}, {{10, 20, 30, 21}, kPen}, {{10, 24, 30, 25}, kPen},
        {{10, 21, 11, 24}, kPen},   {{29, 21, 30, 24}, kPen},
    };
    EXPECT_EQ(canvas.rects, expected);
}

// A logical pixel x covers the device pixels [x * scale, (x + 1) * scale); shrunk, a line keeps a pixel.
TEST(CanvasSurfaceTest, EdgesLandOnWholeDevicePixels) {
    struct Case {
        double scale;
        int x;
        int device;
    };
    const double magnified = 808 / 780.0;
    for (const Case& c : std::vector<Case>{
             {magnified, 780, 808}, {magnified, 1, 2}, {1.235, 1, 2}, {2.0, 3, 6}, {0.1, 15, 2}}) {
        RecordingCanvas canvas;
        EXPECT_EQ(CanvasSurface(canvas, c.scale).DeviceX(c.x), c.device) << c.scale << " " << c.x;
    }
    RecordingCanvas canvas;
    CanvasSurface shrunk(canvas, 0.1);
    shrunk.MoveTo(15, 100);
    shrunk.LineTo(15, 200);
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_EQ(canvas.rects[0].first, (Rect{2, 10, 3, 20}));
}

TEST(CanvasSurfaceTest, LinesLeaveOutTheirEndPoint) {
    RecordingCanvas canvas;
    CanvasSurface s(canvas, 1.0);
    s.MoveTo(5, 7);
    s.LineTo(9, 7);
    s.LineTo(9, 3);
    ASSERT_EQ(canvas.rects.size(), 2u);
    EXPECT_EQ(canvas.rects[0].first, (Rect{5, 7, 9, 8}));
    EXPECT_EQ(canvas.rects[1].first, (Rect{9, 4, 10, 8}));
}

TEST(CanvasSurfaceTest, SingleLinesArePlacedByTheFlags) {
    struct Case {
        unsigned flags;
        int x;
        int baseline;
    };
    // A 21-pixel cell: pixel size 19, ascent 17; "ABCD" is 55 wide in a 100 x 41 rectangle at (0, 0).
    for (const Case& c : std::vector<Case>{{DT_SINGLELINE, 0, 17},
                                           {DT_SINGLELINE | DT_CENTER, 22, 17},
                                           {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, 45, 27},
                                           {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 22, 27}}) {
        RecordingCanvas canvas;
        CanvasSurface s(canvas, 1.0);
        FontSpec request;
        request.height = 21;
        request.face = "Arial Bold";
        Font font(request);
        s.SelectFont(&font);
        s.SetBkMode(BkMode::Transparent);
        s.DrawText("AB\nCD", {0, 0, 100, 41}, c.flags);
        s.DrawText("ABCD", {0, 0, 100, 41}, c.flags);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0].text, "ABCD"); // a single line draws its line feed as nothing
        EXPECT_EQ(canvas.texts[1].x, c.x) << c.flags;
        EXPECT_EQ(canvas.texts[1].baseline, c.baseline) << c.flags;
        EXPECT_EQ(canvas.texts[1].font, "bold 19px \"Quorby Sans\"");
        EXPECT_EQ(canvas.texts[1].clip, (Rect{0, 0, 100, 41}));
        EXPECT_TRUE(canvas.rects.empty()); // transparent: no cell background
    }
}

// A line is its characters' advances in the face of its weight (Liberation Sans: 'a' 1139 units of
// 2048 in both, 'b' 1139 and 1251, 't' 569 and 682, U+00E9 1139, U+00FC 1139 and 1251), rounded once;
// control characters (C0, DEL, C1) and the soft hyphen, which a canvas draws as nothing, count nothing.
TEST(WebFontTest, TextWidthsAreTheFacesAdvancesRoundedOnce) {
    struct Case {
        bool bold;
        int pixelSize;
        std::string text;
        int width;
    };
    for (const Case& c : std::vector<Case>{
             {false, 2048, "ab", 2278},
             {true, 2048, "ab", 2390},
             {false, 2048, "\xE9t\xE9\x7F\x85\n", 2847},
             {true, 2048, "\xFCt", 1933},
             {false, 2048,
              "a\xAD"
              "b",
              2278},
             {false, 10, "ab", 11}, // 11.12
             {true, 19, "t", 6},    // 6.33
             {true, 19, "tt", 13},  // 12.65: the sum is rounded, not each advance
             {false, 4096, "", 0},
         }) {
        CanvasFont font;
        font.bold = c.bold;
        font.pixelSize = c.pixelSize;
        EXPECT_EQ(TextWidth(font, c.text), c.width) << c.bold << " " << c.pixelSize << " " << c.text;
    }
}

TEST(CanvasSurfaceTest, WordBreakingStacksLinesOneCellApartAndStopsAtTheBottom) {
    RecordingCanvas canvas;
    CanvasSurface s(canvas, 1.0);
    FontSpec request;
    request.height = 10;
    Font font(request);
    s.SelectFont(&font);
    s.SetBkMode(BkMode::Transparent);
    // In the 9-pixel face "aaa bb" is 28 pixels wide and "aaa bb cc" 39: 35 pixels hold the first, so
    // the lines are "aaa bb" | "cc" | "" | "  dd", and 30 pixels hold three lines.
    s.DrawText("aaa bb cc\n\n  dd", {0, 0, 35, 30}, DT_WORDBREAK);
    std::vector<std::pair<std::string, int>> lines;
    for (const auto& t : canvas.texts) {
        lines.emplace_back(t.text, t.baseline);
    }
    const int ascent = MapCanvasFont(request, 1.0).ascent;
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"aaa bb", ascent}, {"cc", 10 + ascent}}));
}

TEST(CanvasSurfaceTest, OpaqueTextFillsItsCellWhite) {
    RecordingCanvas canvas;
    CanvasSurface s(canvas, 2.0);
    s.TextOut(3, 4, "ab");
    ASSERT_EQ(canvas.rects.size(), 1u);
    const int cell = MapCanvasFont(WebSystemFontSpec(), 1.0).height;
    // "ab" is 16 pixels wide in the system font's 14-pixel bold face, so 32 device pixels.
    EXPECT_EQ(canvas.rects[0], std::make_pair(Rect{6, 8, 6 + 32, 8 + 2 * cell}, MakeColor(255, 255, 255)));
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].x, 6);
}

TEST(WebFontTest, CellHeightsMapOntoWholePixelSizesOfTheShippedFace) {
    struct Case {
        int height;
        std::string face;
        int weight;
        double scale;
        std::string css;
        int ascent;
        int cell;
    };
    for (const Case& c : std::vector<Case>{
             {21, "Arial Bold", 0, 1.0, "bold 19px \"Quorby Sans\"", 17, 21},
             {61, "Arial Bold", 0, 1.0, "bold 55px \"Quorby Sans\"", 49, 61},
             {214, "Arial", 0, 1.0, "192px \"Quorby Sans\"", 173, 214},
             {21, "Arial", 700, 2.0, "bold 38px \"Quorby Sans\"", 34, 42},
             {-16, "Arial Italic", 0, 1.0, "italic 16px \"Quorby Sans\"", 14, 17},
         }) {
        FontSpec request;
        request.height = c.height;
        request.face = c.face;
        request.weight = c.weight;
        const CanvasFont font = MapCanvasFont(request, c.scale);
        EXPECT_EQ(font.css, c.css) << c.height << " " << c.face;
        EXPECT_EQ(font.ascent, c.ascent) << c.height << " " << c.face;
        EXPECT_EQ(font.height, c.cell) << c.height << " " << c.face;
    }
}

TEST(SvgCanvasTest, ThePageIsTextAndRectanglesWithClipsOnlyWhereTheyClip) {
    SvgCanvas svg;
    svg.Begin(100, 200);
    svg.FillRect({1, 2, 11, 22}, MakeColor(128, 128, 128));
    svg.FillText("a < b & \"c\"", "12px \"Quorby Sans\"", 5, 15, MakeColor(0, 0, 0), {0, 0, 100, 200});
    svg.FillText("cut", "12px \"Quorby Sans\"", 5, 30, MakeColor(255, 0, 0), {5, 20, 50, 40});
    svg.FillText("cut too", "12px \"Quorby Sans\"", 5, 40, MakeColor(255, 0, 0), {5, 20, 50, 40});
    const std::string page = svg.Finish();
    EXPECT_NE(page.find("viewBox=\"0 0 100 200\""), std::string::npos);
    EXPECT_NE(page.find("<rect x=\"1\" y=\"2\" width=\"10\" height=\"20\" fill=\"#808080\"/>"),
              std::string::npos);
    EXPECT_NE(page.find(">a &lt; b &amp; &quot;c&quot;</text>"), std::string::npos);
    EXPECT_NE(page.find("font:12px &quot;Quorby Sans&quot;"), std::string::npos);
    EXPECT_EQ(page.find("clip-path=\"url(#c0)\">a"), std::string::npos); // the whole page clips nothing
    EXPECT_NE(page.find("clip-path=\"url(#c0)\">cut</text>"), std::string::npos);
    EXPECT_NE(page.find("clip-path=\"url(#c0)\">cut too</text>"), std::string::npos); // one clip path
    EXPECT_EQ(page.find("id=\"c1\""), std::string::npos);
    EXPECT_EQ(EscapeSvgText("\xE9t\xE9"), "\xE9t\xE9"); // Latin-1 bytes stay as they are
}

TEST(AcceleratorTest, OnlyTheExactModifiersFindTheCommand) {
    const Accelerator table[] = {{FCONTROL, 'P', 57607}, {FSHIFT, 0x2D, 57637}, {FCONTROL, 0x2D, 57634}};
    EXPECT_EQ(FindAccelerator(table, FCONTROL, 'P'), 57607);
    EXPECT_EQ(FindAccelerator(table, FCONTROL | FSHIFT, 'P'), 0);
    EXPECT_EQ(FindAccelerator(table, 0, 'P'), 0);
    EXPECT_EQ(FindAccelerator(table, FCONTROL, 0x2D), 57634);
}

TEST(WebSoundTest, SamplesArePlanarAndScaledAsTheFormatSays) {
    const std::uint8_t eightBit[] = {128, 255, 0, 192};
    WavImage mono;
    mono.format = {1, 22050, 8, 1, 22050};
    mono.data = eightBit;
    EXPECT_EQ(PlanarSamples(mono), (std::vector<float>{0.0f, 127 / 128.0f, -1.0f, 0.5f}));
    // Two frames of 16-bit stereo: left 0x4000, right -0x8000; left -1, right 1.
    const std::uint8_t sixteenBit[] = {0x00, 0x40, 0x00, 0x80, 0xFF, 0xFF, 0x01, 0x00};
    WavImage stereo;
    stereo.format = {2, 22050, 16, 4, 88200};
    stereo.data = sixteenBit;
    EXPECT_EQ(PlanarSamples(stereo), (std::vector<float>{0.5f, -1 / 32768.0f, -1.0f, 1 / 32768.0f}));
}

TEST(IconPixelsTest, PaletteIndicesBecomeRgbaAndTheMaskTransparency) {
    const Color palette[16] = {MakeColor(0, 0, 0), MakeColor(10, 20, 30)};
    const std::uint8_t pixels[] = {1, 0};
    const std::uint8_t mask[] = {0, 1};
    const IconImage image{2, 1, palette, pixels, mask};
    EXPECT_EQ(IconRgba(image), (std::vector<std::uint8_t>{10, 20, 30, 255, 0, 0, 0, 0}));
}

} // namespace
} // namespace quorby
