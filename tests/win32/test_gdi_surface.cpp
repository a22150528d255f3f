// The GDI surface on a memory bitmap, read back pixel by pixel: the same rectangle, line and placement
// tables as the Qt surface, fonts of the game's cell heights, word breaking, clipping and the default
// state. Text shapes differ between the two font rasterisers, so text is checked by its cell, which is
// exact on both, and by comparing DrawText with TextOut on this surface.
#include <gtest/gtest.h>

#include <string>

#include "platform/LineBreak.h"
#include "platform/win32/GdiObjectCache.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/MemoryBitmap.h"
#include "tests/support/SurfaceCases.h"

namespace quorby {
namespace {

constexpr Color kGrey = MakeColor(128, 128, 128);
constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
constexpr Color kGreen = MakeColor(0, 160, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr int kCell = 30;

// A canvas filled grey, with its pixels as one comparable list.
struct Canvas {
    MemoryBitmap bitmap;
    Canvas(int w, int h) {
        EXPECT_TRUE(bitmap.Resize(w, h));
        HBRUSH grey = ::CreateSolidBrush(kGrey);
        RECT all{0, 0, w, h};
        ::FillRect(bitmap.Dc(), &all, grey);
        ::DeleteObject(grey);
    }
    Color At(int x, int y) const { return bitmap.PixelAt(x, y); }
    std::vector<Color> Pixels() const {
        std::vector<Color> pixels;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }
    // The bounding box of every pixel that is not `background`; empty when there is none.
    Rect InkBox(Color background = kGrey) const {
        Rect box{bitmap.Width(), bitmap.Height(), 0, 0};
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (At(x, y) != background) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box.right > box.left ? box : Rect{};
    }
};

FontSpec ArialBold(int height) {
    FontSpec request;
    request.height = height;
    request.face = "Arial Bold";
    return request;
}

// Draws on a fresh grey canvas with Arial Bold 30, red text, transparent background.
template <typename Draw> std::vector<Color> DrawWith(Draw draw, int w = 300, int h = 200) {
    Canvas canvas(w, h);
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Font font(ArialBold(kCell));
        s.SelectFont(&font);
        s.SetBkMode(BkMode::Transparent);
        s.SetTextColor(kRed);
        draw(s);
    }
    return canvas.Pixels();
}

Size ExtentOf(std::string_view text, int height = kCell) {
    Canvas canvas(1, 1);
    GdiSurface s(canvas.bitmap.Dc());
    const Font font(ArialBold(height));
    s.SelectFont(&font);
    return s.GetTextExtent(text);
}

// ---- Rectangles and lines: the shared tables ----

class RectangleCoverage : public testing::TestWithParam<testcases::RectCase> {};

TEST_P(RectangleCoverage, OutlinesTheOutermostPixelsAndFillsTheRest) {
    const testcases::RectCase& c = GetParam();
    Canvas canvas(testcases::RECT_CANVAS_WIDTH, testcases::RECT_CANVAS_HEIGHT);
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Pen pen(kBlue, c.penWidth);
        const Brush brush(kRed);
        s.SelectPen(&pen);
        s.SelectBrush(&brush);
        s.Rectangle(c.rc);
    }
    for (int y = 0; y < testcases::RECT_CANVAS_HEIGHT; ++y) {
        for (int x = 0; x < testcases::RECT_CANVAS_WIDTH; ++x) {
            const Color expected = testcases::Contains(c.inside, x, y) ? kRed
                                   : testcases::Contains(c.fill, x, y) ? kBlue
                                                                       : kGrey;
            ASSERT_EQ(canvas.At(x, y), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RectangleCoverage, testing::ValuesIn(testcases::RectCases()),
                         [](const testing::TestParamInfo<testcases::RectCase>& info) {
                             return info.param.name;
                         });

class LineToPixels : public testing::TestWithParam<testcases::LineCase> {};

TEST_P(LineToPixels, DrawsFromTheCurrentPointToButNotIncludingTheEnd) {
    const testcases::LineCase& c = GetParam();
    constexpr int n = testcases::LINE_CANVAS_SIZE;
    Canvas canvas(n, n);
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Pen pen(kBlue);
        s.SelectPen(&pen);
        s.MoveTo(c.from.x, c.from.y);
        s.LineTo(c.to.x, c.to.y);
    }
    std::vector<Color> expected(n * n, kGrey);
    for (const Point& p : c.pixels) {
        expected[p.y * n + p.x] = kBlue;
    }
    EXPECT_EQ(canvas.Pixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineToPixels, testing::ValuesIn(testcases::LineCases()),
                         [](const testing::TestParamInfo<testcases::LineCase>& info) {
                             return info.param.name;
                         });

// ---- Fonts ----

class ArialBoldCells : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(GameHeights, ArialBoldCells, testing::ValuesIn(testcases::GAME_FONT_HEIGHTS));

// GDI's mapper picks Liberation Sans Bold for "Arial Bold". It rounds ascent and descent apart, so a cell
// may come out a pixel taller or shorter than asked (62 for 61, 44 for 45, 81 for 82 under Wine); the Qt
// surface hits every height. The game measures its texts, so the layout follows either way.
TEST_P(ArialBoldCells, ResolveToLiberationSansBoldWithinAPixelOfTheAskedCell) {
    const int height = GetParam();
    Canvas canvas(4 * height, 3 * height);
    GdiSurface s(canvas.bitmap.Dc());
    const Font font(ArialBold(height));
    s.SelectFont(&font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(s.Dc(), LF_FACESIZE, face);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(s.Dc(), &tm);
    EXPECT_EQ(std::wstring(face), L"Liberation Sans");
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    const Size extent = s.GetTextExtent("W");
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_NEAR(extent.cy, height, 1);
    // The glyphs stay inside the cell.
    s.SetBkMode(BkMode::Transparent);
    s.TextOut(4, height, "\xC9gjp"); // "Égjp"
    const Rect ink = canvas.InkBox();
    EXPECT_GE(ink.top, height);
    EXPECT_LE(ink.bottom, height + extent.cy);
}

TEST(GdiSurfaceFonts, AdvancesAddUp) {
    EXPECT_EQ(ExtentOf("4242").cx, 2 * ExtentOf("42").cx);
    EXPECT_EQ(ExtentOf("").cy, ExtentOf("42").cy);
}

// ---- Text placement ----

class SingleLinePlacement : public testing::TestWithParam<testcases::PlaceCase> {};

TEST_P(SingleLinePlacement, PutsTheCellWhereTheFlagsSay) {
    const testcases::PlaceCase& c = GetParam();
    const Point at = testcases::PlacedCell(c, ExtentOf("42"));
    const auto drawn = DrawWith([&](Surface& s) { s.DrawText("42", testcases::PLACE_RECT, c.flags); });
    const auto expected = DrawWith([&](Surface& s) { s.TextOut(at.x, at.y, "42"); });
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, SingleLinePlacement, testing::ValuesIn(testcases::PlaceCases()),
                         [](const testing::TestParamInfo<testcases::PlaceCase>& info) {
                             return info.param.name;
                         });

// An opaque cell shows exactly where the text went: the same rule as on the Qt surface.
TEST(GdiSurfaceText, OpaqueTextFillsExactlyItsCellWithWhite) {
    Canvas canvas(100, 60);
    Size extent;
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Font font(ArialBold(kCell));
        s.SelectFont(&font);
        s.SetTextColor(kGreen);
        extent = s.GetTextExtent("I I");
        s.TextOut(10, 10, "I I");
    }
    EXPECT_EQ(canvas.InkBox(), (Rect{10, 10, 10 + extent.cx, 10 + extent.cy}));
    EXPECT_EQ(canvas.At(10, 10), kWhite);
    EXPECT_EQ(canvas.At(10 + extent.cx - 1, 10 + extent.cy - 1), kWhite);
}

// Word breaking draws the lines the shared line breaker gives, one cell height apart.
TEST(GdiSurfaceText, WordBreakDrawsTheLineBreakersLines) {
    const std::string text = "aaa bbb ccc\n  dd a-b-c";
    const int cell = ExtentOf("a").cy;
    const int width = ExtentOf("aaa bbb").cx + 2;
    const Rect rc{10, 5, 10 + width, 195};
    const std::vector<TextLine> lines =
        BreakLines(text, width, [](std::string_view run) { return ExtentOf(run).cx; });
    ASSERT_EQ(lines.size(), 4u); // "aaa bbb", "ccc", "  dd", "a-b-c": no break at a hyphen
    for (const unsigned flags : {unsigned{DT_WORDBREAK}, unsigned{DT_CENTER | DT_WORDBREAK}}) {
        SCOPED_TRACE(flags);
        const auto drawn = DrawWith([&](Surface& s) { s.DrawText(text, rc, flags); });
        const auto expected = DrawWith([&](Surface& s) {
            int y = rc.top;
            for (const TextLine& line : lines) {
                const std::string_view shown = std::string_view(text).substr(line.start, line.length);
                const int lineWidth = ExtentOf(shown).cx;
                const int x = (flags & DT_CENTER) != 0 ? rc.left + (width - lineWidth) / 2 : rc.left;
                s.TextOut(x, y, shown);
                y += cell;
            }
        });
        EXPECT_EQ(drawn, expected);
    }
}

TEST(GdiSurfaceText, IsClippedToTheRectangleAndEmptyRectanglesDrawNothing) {
    struct Case {
        const char* name;
        const char* text;
        Rect rc;
        unsigned flags;
        bool draws;
    };
    const Case cases[] = {
        {"wrapped",
         "a long text that cannot fit into so small a box at all",
         {40, 30, 120, 60},
         DT_WORDBREAK,
         true},
        {"single", "WWWWWWWWWWWW", {40, 30, 120, 60}, DT_CENTER | DT_SINGLELINE, true},
        {"tall", "Wg", {40, 30, 120, 40}, DT_SINGLELINE | DT_VCENTER, true},
        {"empty", "abc", {50, 50, 50, 90}, DT_SINGLELINE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(300, 200);
        {
            GdiSurface s(canvas.bitmap.Dc());
            const Font font(ArialBold(kCell));
            s.SelectFont(&font);
            s.SetBkMode(BkMode::Transparent);
            s.DrawText(c.text, c.rc, c.flags);
        }
        const Rect ink = canvas.InkBox();
        if (!c.draws) {
            EXPECT_EQ(ink, Rect{});
            continue;
        }
        EXPECT_NE(ink, Rect{});
        EXPECT_GE(ink.left, c.rc.left);
        EXPECT_GE(ink.top, c.rc.top);
        EXPECT_LE(ink.right, c.rc.right);
        EXPECT_LE(ink.bottom, c.rc.bottom);
    }
}

// '&' is a character like any other, as on the Qt surface: no access-key underline, no lost letter.
TEST(GdiSurfaceText, AmpersandIsDrawnAsItIs) {
    const Size extent = ExtentOf("A&B");
    EXPECT_GT(extent.cx, ExtentOf("AB").cx);
    Canvas canvas(200, 60);
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Font font(ArialBold(kCell));
        s.SelectFont(&font);
        s.DrawText("A&B", {0, 0, 200, 60}, DT_SINGLELINE);
    }
    EXPECT_EQ(canvas.InkBox(), (Rect{0, 0, extent.cx, extent.cy}));
}

// ---- The default state and the drawn bounds ----

TEST(GdiSurfaceState, FreshSurfaceHasBlackPenWhiteBrushAndBlackOpaqueText) {
    Canvas canvas(200, 60);
    Size extent;
    {
        GdiSurface s(canvas.bitmap.Dc());
        s.Rectangle({0, 0, 10, 10});
        extent = s.GetTextExtent("I");
        s.TextOut(20, 20, "I");
    }
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(9, 9), kBlack);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_GT(extent.cy, 0);
    EXPECT_EQ(canvas.At(20, 20), kWhite); // the opaque cell
    bool black = false;
    for (int y = 20; y < 20 + extent.cy; ++y) {
        for (int x = 20; x < 20 + extent.cx; ++x) {
            black = black || canvas.At(x, y) == kBlack;
        }
    }
    EXPECT_TRUE(black);
}

TEST(GdiSurfaceState, SelectingNothingKeepsTheSelectionAndObjectsMayGo) {
    Canvas canvas(10, 10);
    {
        GdiSurface s(canvas.bitmap.Dc());
        {
            const Pen pen(kBlue);
            const Brush brush(kRed);
            s.SelectPen(&pen);
            s.SelectBrush(&brush);
        }
        s.SelectPen(nullptr);
        s.SelectBrush(nullptr);
        s.SelectFont(nullptr);
        s.Rectangle({0, 0, 5, 5});
    }
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(2, 2), kRed);
}

// A second surface on the same device context starts fresh again: the first one restored it.
TEST(GdiSurfaceState, ReleasingRestoresTheDeviceContext) {
    Canvas canvas(20, 20);
    {
        GdiSurface s(canvas.bitmap.Dc());
        const Pen pen(kBlue);
        const Brush brush(kRed);
        s.SelectPen(&pen);
        s.SelectBrush(&brush);
        s.SetBkMode(BkMode::Transparent);
    }
    {
        GdiSurface s(canvas.bitmap.Dc());
        s.Rectangle({0, 0, 6, 6});
    }
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
}

TEST(GdiSurfaceState, DrawnBoundsHoldEverythingDrawn) {
    Canvas canvas(300, 200);
    GdiSurface s(canvas.bitmap.Dc());
    EXPECT_EQ(s.DrawnBounds(), Rect{});
    s.Rectangle({50, 60, 70, 80});
    EXPECT_EQ(s.DrawnBounds(), (Rect{50, 60, 70, 80}));
    const Font font(ArialBold(kCell));
    s.SelectFont(&font);
    s.TextOut(100, 100, "Wg");
    s.MoveTo(10, 190);
    s.LineTo(20, 190);
    const Rect bounds = s.DrawnBounds();
    const Rect ink = canvas.InkBox();
    EXPECT_LE(bounds.left, ink.left);
    EXPECT_LE(bounds.top, ink.top);
    EXPECT_GE(bounds.right, ink.right);
    EXPECT_GE(bounds.bottom, ink.bottom);
}

// Scattered drawing is shown as its own rectangles, not as the box around them; past a few dozen, as the
// box.
TEST(GdiSurfaceState, DrawnRectsAreThePartsDrawnUntilThereAreMany) {
    Canvas canvas(300, 200);
    GdiSurface s(canvas.bitmap.Dc());
    EXPECT_TRUE(s.DrawnRects().empty());
    s.Rectangle({10, 10, 20, 20});
    s.Rectangle({250, 150, 260, 160});
    s.Rectangle({12, 12, 18, 18}); // inside the first
    EXPECT_EQ(s.DrawnRects(), (std::vector<Rect>{{10, 10, 20, 20}, {250, 150, 260, 160}}));
    for (int i = 0; i < 40; ++i) {
        s.Rectangle({i * 5, 100, i * 5 + 3, 103});
    }
    EXPECT_EQ(s.DrawnRects(), std::vector<Rect>{s.DrawnBounds()});
}

// With the view's cache, surfaces draw as without it, select the same objects each time, and leave them
// alive for the next surface; a repaint's fonts are made again.
TEST(GdiSurfaceState, CachedObjectsDrawTheSameAndOutliveTheSurface) {
    Canvas plain(40, 40);
    GdiObjectCache cache;
    const Pen pen(kBlue);
    const Brush brush(kRed);
    const Font font(ArialBold(kCell));
    const auto draw = [&](GdiSurface& s) {
        s.SelectPen(&pen);
        s.SelectBrush(&brush);
        s.SelectFont(&font);
        s.SetTextColor(kGreen);
        s.SetBkMode(BkMode::Transparent);
        s.Rectangle({0, 0, 20, 20});
        s.TextOut(2, 5, "7");
    };
    {
        GdiSurface s(plain.bitmap.Dc());
        draw(s);
    }
    HGDIOBJ firstFont = nullptr;
    for (int round = 0; round < 2; ++round) {
        Canvas cached(40, 40);
        {
            GdiSurface s(cached.bitmap.Dc(), 1.0, &cache);
            draw(s);
            HGDIOBJ selected = ::GetCurrentObject(cached.bitmap.Dc(), OBJ_FONT);
            if (round == 0) {
                firstFont = selected;
            } else {
                EXPECT_EQ(selected, firstFont) << "the same font again";
            }
        }
        EXPECT_EQ(cached.Pixels(), plain.Pixels()) << "round " << round;
    }
    EXPECT_EQ(::GetObjectType(firstFont), static_cast<DWORD>(OBJ_FONT)) << "kept after the surfaces";
    LOGFONTW request = LogFontOf(font.GetSpec());
    EXPECT_EQ(cache.Font(request), firstFont);
    cache.ForgetFonts();
    EXPECT_EQ(::GetObjectType(firstFont), 0u) << "deleted by the repaint's forgetting";
}

} // namespace
} // namespace quorby
