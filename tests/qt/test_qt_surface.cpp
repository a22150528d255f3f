// The Qt surface, read back pixel by pixel: rectangles and lines cover exactly the window system's
// pixels, fonts have the asked cell height, text lands where the placement flags say and stays
// inside its rectangle, and a fresh surface starts in the default state.
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/draw/QtSurface.h"
#include "tests/support/SurfaceCases.h"

namespace quorby {
namespace {

// The canvas colour. It differs from each pen, brush, text and default colour used below, so a
// pixel that is still grey was not painted.
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
constexpr Color kGreen = MakeColor(0, 160, 0);

QImage GreyImage(int w, int h) {
    // In this format pixel() reports an alpha of 255, the same as qRgb() gives, so colours can be
    // compared as whole values.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

// Goes channel by channel, so the tests do not depend on Color being packed in the same order as
// QRgb.
QRgb ToRgb(Color c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// The height is that of the whole text cell, not of the letters, and the weight is asked for
// through the word in the face name.
FontSpec ArialBold(int height) {
    FontSpec request;
    request.height = height;
    request.face = "Arial Bold";
    return request;
}

// The bounding box of every pixel that differs from `background`; empty when there is none.
QRect InkBox(const QImage& image, QRgb background = kGrey) {
    // A default QRect is null, and uniting it with another gives the other one, so the first
    // differing pixel starts the box and an untouched image leaves it empty. Note that right() and
    // bottom() of a QRect name the last pixel inside it, while a Rect's right and bottom lie one
    // past it; the expectations below keep converting between the two.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// ---- Rectangles and lines ----

using testcases::LineCase;
using testcases::RectCase;

class RectangleCoverage : public testing::TestWithParam<RectCase> {};

// The drawing sits in an inner block, here and in most tests below, so that the surface is gone
// before the image is read and whatever it does on destruction has been done.
TEST_P(RectangleCoverage, OutlinesTheOutermostPixelsAndFillsTheRest) {
    const RectCase& c = GetParam();
    QImage image = GreyImage(testcases::RECT_CANVAS_WIDTH, testcases::RECT_CANVAS_HEIGHT);
    {
        QtSurface s(image);
        const Pen pen(kBlue, c.penWidth);
        const Brush brush(kRed);
        s.SelectPen(&pen);
        s.SelectBrush(&brush);
        s.Rectangle(c.rc);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The inside is asked first, so where it overlaps the fill the brush colour wins. With
            // the order swapped, such pixels would be expected in the pen's blue.
            const QRgb expected = testcases::Contains(c.inside, x, y) ? ToRgb(kRed)
                                  : testcases::Contains(c.fill, x, y) ? ToRgb(kBlue)
                                                                      : kGrey;
            ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

// The case's name becomes part of the test's name, so names in the table must be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, RectangleCoverage, testing::ValuesIn(testcases::RectCases()),
                         [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

// The rectangle ends before its right and bottom edge: {2, 3, 10, 8} covers 10 - 2 = 8 columns and
// 8 - 3 = 5 rows. With a pen of 3 the top and bottom borders need 6 rows and so overlap within
// those 5. As both colours are red, the test sees just the outer shape, and a thick pen that
// spills over it fails.
TEST(QtSurfaceRectangle, PenOfTheBrushColourFillsTheSpanAlone) {
    QImage image = GreyImage(24, 20);
    {
        QtSurface s(image);
        const Pen pen(kRed, 3);
        const Brush brush(kRed);
        s.SelectPen(&pen);
        s.SelectBrush(&brush);
        s.Rectangle({2, 3, 10, 8});
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), QRect(2, 3, 8, 5).contains(x, y) ? ToRgb(kRed) : kGrey)
                << "at " << x << "," << y;
        }
    }
}

class LineToPixels : public testing::TestWithParam<LineCase> {};

TEST_P(LineToPixels, DrawsFromTheCurrentPointToButNotIncludingTheEnd) {
    const LineCase& c = GetParam();
    QImage image = GreyImage(testcases::LINE_CANVAS_SIZE, testcases::LINE_CANVAS_SIZE);
    {
        QtSurface s(image);
        const Pen pen(kBlue);
        s.SelectPen(&pen);
        s.MoveTo(c.from.x, c.from.y);
        s.LineTo(c.to.x, c.to.y);
    }
    // Comparing with a complete image built from the listed pixels also catches stray pixels,
    // which a check of the listed ones alone would miss.
    QImage expected = GreyImage(testcases::LINE_CANVAS_SIZE, testcases::LINE_CANVAS_SIZE);
    for (const Point& p : c.pixels) {
        expected.setPixel(p.x, p.y, ToRgb(kBlue));
    }
    EXPECT_EQ(image, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineToPixels, testing::ValuesIn(testcases::LineCases()),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// No pen is selected, so the lines are black. The first line stops at x = 4; the corner (5, 1) is
// there because the second line starts at it. That one in turn stops at y = 3 and leaves out its
// own end point (5, 4).
TEST(QtSurfaceLines, TheEndPointBecomesTheCurrentPoint) {
    QImage image = GreyImage(10, 10);
    {
        QtSurface s(image);
        s.MoveTo(1, 1);
        s.LineTo(5, 1);
        s.LineTo(5, 4);
    }
    QImage expected = GreyImage(10, 10);
    for (const QPoint p :
         {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(4, 1), QPoint(5, 1), QPoint(5, 2), QPoint(5, 3)}) {
        expected.setPixel(p, qRgb(0, 0, 0));
    }
    EXPECT_EQ(image, expected);
}

TEST(QtSurfaceOrigin, ShiftsEverythingByTheOrigin) {
    QImage image = GreyImage(12, 12);
    {
        QtSurface s(image, Point{5, 7});
        const Brush brush(kRed);
        s.SelectBrush(&brush);
        s.Rectangle({0, 0, 3, 3});
    }
    // The 3 x 3 rectangle at the logical zero point lands with its corner on the origin. Its
    // one-pixel outline leaves a single inner pixel, (6, 8), which must have the brush colour.
    EXPECT_EQ(InkBox(image), QRect(5, 7, 3, 3));
    EXPECT_EQ(image.pixel(6, 8), ToRgb(kRed));
}

TEST(QtSurfaceOrigin, LogicalPixelsCoverTheDevicePixelRatio) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(kGrey);
    image.setDevicePixelRatio(2.0);
    {
        QtSurface s(image);
        s.Rectangle({1, 1, 4, 4});
    }
    // Each logical pixel is 2 x 2 device pixels. The three logical columns 1 to 3 become device
    // columns 2 to 7, hence a width of 6. The outline takes device columns 2 and 3, so (3, 3) is
    // still black and (4, 4) is the first white pixel inside.
    EXPECT_EQ(InkBox(image), QRect(2, 2, 6, 6));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));
}

// A surface may borrow a painter that its owner goes on using. The origin, the font and the
// clipped text each give it a reason to change the painter's transform, font and clipping, and all
// three must be back as they were once the surface is gone.
TEST(QtSurfaceOrigin, LeavesAnOutsidePainterAsItWas) {
    QImage image = GreyImage(10, 10);
    QPainter painter(&image);
    const QFont before = painter.font();
    {
        QtSurface s(painter, Point{3, 3});
        const Font font(ArialBold(30));
        s.SelectFont(&font);
        s.DrawText("x", {0, 0, 2, 2}, DT_SINGLELINE);
    }
    EXPECT_EQ(painter.font(), before);
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_TRUE(painter.transform().isIdentity());
}

// ---- Fonts ----

class ArialBoldCells : public testing::TestWithParam<int> {};

// The game's heights, on screen sizes from 780 x 540 up.
INSTANTIATE_TEST_SUITE_P(GameHeights, ArialBoldCells, testing::ValuesIn(testcases::GAME_FONT_HEIGHTS));

TEST_P(ArialBoldCells, HaveTheAskedCellHeightAndTheBaselineInside) {
    const int height = GetParam();
    const ResolvedFont resolved = FontMapper().Resolve(ArialBold(height));
    EXPECT_EQ(QFontInfo(resolved.font).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(resolved.font).bold());
    EXPECT_EQ(resolved.height, height);

    QImage image = GreyImage(4 * height, 3 * height);
    Size extent;
    {
        QtSurface s(image);
        const Font font(ArialBold(height));
        s.SelectFont(&font);
        s.SetBkMode(BkMode::Transparent);
        extent = s.GetTextExtent("W");
        // The y of TextOut is the top of the cell, not the baseline, so the baseline lies `ascent`
        // rows further down.
        s.TextOut(4, height, "H");
    }
    EXPECT_EQ(extent.cy, height);
    // "H" stands on the baseline; its top is near the cap height (1409 of 2288 units of the cell).
    const QRect ink = InkBox(image);
    // The "- 1" is there because bottom() is the last row with ink, and the letter stands on the
    // baseline without covering the row below it.
    EXPECT_EQ(ink.bottom(), height + resolved.ascent - 1);
    EXPECT_NEAR(ink.height(), height * 1409.0 / 2288.0, 1.0) << "ink height";
}

// The accented capital reaches highest and g, j and p reach lowest, so together they test both
// ends of the cell, rows 30 to 90. The escape ends at the g because that is no hex digit; a letter
// from a to f in its place would be read as part of the number.
TEST(QtSurfaceFonts, DescendersAndAccentsStayInsideTheCell) {
    QImage image = GreyImage(200, 120);
    {
        QtSurface s(image);
        const Font font(ArialBold(61));
        s.SelectFont(&font);
        s.SetBkMode(BkMode::Transparent);
        s.TextOut(10, 30, "\xC9gjp"); // "Égjp"
    }
    const QRect ink = InkBox(image);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LT(ink.bottom(), 30 + 61);
}

// What a single line may change: every pixel it draws lies inside its box, and the box holds little
// more than its glyphs (the view flushes just that), at the game's heights and in its placements.
TEST(QtSurfaceFonts, ASingleLineDrawsOnlyInsideItsBox) {
    struct Case {
        const char* face;
        const char* text;
        unsigned flags;
        BkMode mode;
        bool tight; // a slanted face gets the generous box around the line
    };
    // The last case is opaque, so its white cell counts as drawn too and must lie inside the box
    // like the glyphs.
    const Case cases[] = {
        {"Arial Bold", "255", DT_SINGLELINE | DT_CENTER | DT_VCENTER, BkMode::Transparent, true},
        {"Arial Bold", "7", DT_SINGLELINE | DT_CENTER | DT_VCENTER, BkMode::Transparent, true},
        {"Arial Bold", "Wjf", DT_SINGLELINE | DT_CENTER | DT_VCENTER, BkMode::Transparent, true},
        {"Arial Bold Italic", "Wjf", DT_SINGLELINE | DT_CENTER | DT_VCENTER, BkMode::Transparent, false},
        {"Arial", "\xC9gjp", DT_SINGLELINE | DT_RIGHT, BkMode::Opaque, true},
    };
    for (const int height : testcases::GAME_FONT_HEIGHTS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.face) + " " + c.text + " " + std::to_string(height));
            // The canvas is half a cell larger than the rectangle on each side, which leaves room
            // for stray ink to show. For a height of 30 the canvas is 240 x 90 and the rectangle
            // runs from (15, 15) to (225, 75).
            QImage image = GreyImage(8 * height, 3 * height);
            const Rect rc{height / 2, height / 2, 8 * height - height / 2, 3 * height - height / 2};
            std::optional<Rect> box;
            {
                QtSurface s(image);
                FontSpec request = ArialBold(height);
                request.face = c.face;
                const Font font(request);
                s.SelectFont(&font);
                s.SetBkMode(c.mode);
                s.SetTextColor(kBlue);
                // The box is asked for before drawing, with the same font, mode, text and flags.
                // It is a forecast, and it holds only for a DrawText made with that same state.
                box = s.SingleLineBox(c.text, rc, c.flags);
                s.DrawText(c.text, rc, c.flags);
            }
            // A slanted face gets no box at all, so the size checks below are left out for it.
            ASSERT_EQ(box.has_value(), c.tight);
            if (!box) {
                continue;
            }
            const QRect drawn(box->left, box->top, box->Width(), box->Height());
            const QRect ink = InkBox(image);
            EXPECT_TRUE(drawn.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                             << "x" << ink.height() << " outside its box";
            // Without an upper limit, a box as big as the whole rectangle would pass. The slack
            // grows with the font: at a height of 30 it is 30 / 4 + 4 = 11 pixels over the ink's
            // width, and the next line allows a box of up to 41 rows.
            EXPECT_LE(drawn.width(), ink.width() + height / 4 + 4);
            EXPECT_LE(drawn.height(), height + height / 4 + 4);
        }
    }
}

TEST(QtSurfaceFonts, StyleWordsSetTheWeight) {
    EXPECT_TRUE(SplitFaceName("Arial Bold").bold);
    EXPECT_EQ(SplitFaceName("Arial Bold").family, "Arial");
    EXPECT_EQ(SplitFaceName("Arial Bold Italic").family, "Arial");
    EXPECT_TRUE(SplitFaceName("Arial Bold Italic").italic);
    EXPECT_FALSE(SplitFaceName("Arial").bold);
    // A style word is taken off only when a family name stands before it; on its own it is the
    // family.
    EXPECT_EQ(SplitFaceName("Bold").family, "Bold");

    FontSpec regular;
    regular.height = 30;
    regular.face = "Arial";
    const QFontInfo info(FontMapper().Resolve(regular).font);
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_FALSE(info.bold());
}

TEST(QtSurfaceFonts, AdvancesAreWholePixelsAndAdd) {
    QImage image = GreyImage(10, 10);
    QtSurface s(image);
    const Font font(ArialBold(37));
    s.SelectFont(&font);
    const int w = s.GetTextExtent("W").cx;
    // Ten letters would drift away from ten times one letter if fractions of a pixel were added up
    // and rounded at the end. The "AV" check below does the same for kerning, which would pull
    // that pair closer together.
    EXPECT_EQ(s.GetTextExtent("WWWWWWWWWW").cx, 10 * w);
    EXPECT_EQ(s.GetTextExtent("AV").cx, s.GetTextExtent("A").cx + s.GetTextExtent("V").cx);
    EXPECT_EQ(s.GetTextExtent("").cx, 0);
}

// A printer page measures its own text: pixel sizes are device pixels there too, so a font has the same
// cell and advances on a 1200 dpi page as on an image.
TEST(QtSurfaceFonts, MeasuresOnThePrinterInItsDevicePixels) {
    // Declared before the printer so that it is destroyed after it: the directory, with the file
    // in it, is removed last.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    // Must come before the painter starts, because a printer does not take a new resolution while
    // it is being painted on.
    printer.setResolution(1200);
    FontSpec request;
    // A cell of 208 gives letters of 208 x 2048 / 2288 = 186.2, so 186 pixels. The width expected
    // at the end is then 186 x 1933 / 2048, which integer division makes 175, with one pixel of
    // room either way.
    request.height = 208;
    request.face = "Arial";
    const Font font(request);

    QPainter painter(&printer);
    ASSERT_TRUE(painter.isActive());
    Size onPrinter;
    {
        QtSurface s(painter);
        s.SelectFont(&font);
        onPrinter = s.GetTextExtent("W");
    }
    // The borrowed painter is ended here by the test, after the surface in the block above has let
    // go of it.
    painter.end();

    QImage image = GreyImage(1, 1);
    QtSurface s(image);
    s.SelectFont(&font);
    // Equality of the whole size is the point: had the font been scaled by the printer's
    // resolution, the two would be far apart.
    EXPECT_EQ(onPrinter, s.GetTextExtent("W"));
    EXPECT_EQ(onPrinter.cy, 208);
    // "W" is 1933 of 2048 units wide at the pixel size round(208 x 2048 / 2288).
    EXPECT_NEAR(onPrinter.cx, 186 * 1933 / 2048, 1);
}

// ---- Text placement ----

constexpr int kCell = 30;

// Draws into a fresh grey image with Arial Bold 30, red, transparent; returns the image.
template <typename Draw> QImage DrawWith(Draw draw, int w = 300, int h = 200) {
    // A new image for each call makes two results comparable as whole images: the same font,
    // colour and mode are set each time, so only what `draw` does can differ.
    QImage image = GreyImage(w, h);
    {
        QtSurface s(image);
        const Font font(ArialBold(kCell));
        s.SelectFont(&font);
        s.SetBkMode(BkMode::Transparent);
        s.SetTextColor(kRed);
        draw(s);
    }
    return image;
}

// Measuring draws nothing, so a 1 x 1 image will do. The font must stay the one DrawWith selects,
// since the tests work out positions in its images from these sizes.
Size ExtentOf(std::string_view text) {
    QImage image = GreyImage(1, 1);
    QtSurface s(image);
    const Font font(ArialBold(kCell));
    s.SelectFont(&font);
    return s.GetTextExtent(text);
}

using testcases::PlaceCase;

class SingleLinePlacement : public testing::TestWithParam<PlaceCase> {};

// In the rectangle (20, 40, 280, 140) the text cell goes to the left edge, the centre or the right edge,
// at the top or centred by its cell height.
TEST_P(SingleLinePlacement, PutsTheCellWhereTheFlagsSay) {
    const PlaceCase& c = GetParam();
    // The expected place is worked out from the measured size and then drawn with plain TextOut,
    // so this tests placement apart from the look of the glyphs. Centred vertically, for example,
    // the 30-pixel cell in the 100 rows from 40 starts at 40 + 35 = 75.
    const Point at = testcases::PlacedCell(c, ExtentOf("42"));
    const QImage drawn = DrawWith([&](Surface& s) { s.DrawText("42", testcases::PLACE_RECT, c.flags); });
    const QImage expected = DrawWith([&](Surface& s) { s.TextOut(at.x, at.y, "42"); });
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, SingleLinePlacement, testing::ValuesIn(testcases::PlaceCases()),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(QtSurfaceText, CentredInkSitsInTheMiddleOfTheRectangle) {
    const QImage image = DrawWith([](Surface& s) {
        s.DrawText("88", {20, 40, 280, 140}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    const QRect ink = InkBox(image);
    // The middle is (20 + 280) / 2 = 150 across and (40 + 140) / 2 = 90 down. The ink may be a
    // little off because it is the cell that is centred, and digits do not fill the part kept for
    // descenders.
    EXPECT_NEAR(ink.center().x(), 150, 2);
    EXPECT_NEAR(ink.center().y(), 90, 3);
}

TEST(QtSurfaceText, RightAlignedInkEndsAtTheRightEdge) {
    const QImage image = DrawWith([](Surface& s) {
        s.DrawText("11", {20, 40, 280, 140}, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    });
    // The rectangle ends before x = 280, so 279 is the last column allowed. Up to 4 columns may
    // stay free for the blank margin that belongs to the glyph; the next line rules out going past
    // the edge.
    EXPECT_NEAR(InkBox(image).right(), 279, 4);
    EXPECT_LE(InkBox(image).right(), 279);
}

TEST(QtSurfaceText, SingleLineDoesNotBreakAtLineFeeds) {
    const QImage image = DrawWith([](Surface& s) { s.DrawText("ab\ncd", {0, 0, 300, 200}, DT_SINGLELINE); });
    const QRect ink = InkBox(image);
    EXPECT_LT(ink.bottom(), kCell);
    // The line feed is dropped without leaving a gap or a substitute glyph, so the result is the
    // same as for "abcd".
    EXPECT_EQ(image, DrawWith([](Surface& s) { s.TextOut(0, 0, "abcd"); }));
}

// Word breaking draws the lines the line breaker gives, one cell height apart, each left-aligned or
// centred.
TEST(QtSurfaceText, WordBreakDrawsLineUnderLine) {
    const std::string text = "aaa bbb ccc\n  dd";
    // Just wide enough for the first two words, with 2 pixels to spare, so "ccc" has to move to
    // the next line.
    const int width = ExtentOf("aaa bbb").cx + 2;
    const Rect rc{10, 5, 10 + width, 195};
    // Both elements are spelled as unsigned because the braced list needs one common type to be
    // deduced.
    for (const unsigned flags : {unsigned{DT_WORDBREAK}, unsigned{DT_CENTER | DT_WORDBREAK}}) {
        SCOPED_TRACE(flags);
        const QImage drawn = DrawWith([&](Surface& s) { s.DrawText(text, rc, flags); });
        const QImage expected = DrawWith([&](Surface& s) {
            int y = rc.top;
            // The space at which a line is broken disappears, but the two spaces after the line
            // feed stay: they open a line of their own and count towards its width when it is
            // centred. The tops are 5, 35 and 65.
            for (const char* line : {"aaa bbb", "ccc", "  dd"}) {
                const int x = (flags & DT_CENTER) != 0 ? rc.left + (width - ExtentOf(line).cx) / 2 : rc.left;
                s.TextOut(x, y, line);
                y += kCell;
            }
        });
        EXPECT_EQ(drawn, expected);
    }
}

// The empty line between the two feeds takes up a full cell, so "b" starts at 2 x 30 = 60, not at
// 30.
TEST(QtSurfaceText, EmptyLinesKeepTheirHeight) {
    const QImage image = DrawWith([](Surface& s) { s.DrawText("a\n\nb", {0, 0, 300, 200}, DT_WORDBREAK); });
    EXPECT_EQ(image, DrawWith([](Surface& s) {
                  s.TextOut(0, 0, "a");
                  s.TextOut(0, 2 * kCell, "b");
              }));
}

TEST(QtSurfaceText, IsClippedToTheRectangle) {
    const Rect rc{40, 30, 120, 60};
    // Each of the three texts overflows in its own way: wrapped lines run out at the bottom, a
    // centred line that is too wide sticks out on both sides, and a 30-pixel cell centred in 10
    // rows would begin at 35 - 15 = 20, above the rectangle.
    const QImage wrapped = DrawWith([&](Surface& s) {
        s.DrawText("a long text that cannot fit into so small a box at all", rc, DT_WORDBREAK);
    });
    const QImage single =
        DrawWith([&](Surface& s) { s.DrawText("WWWWWWWWWWWW", rc, DT_CENTER | DT_SINGLELINE); });
    const QImage tall = DrawWith([&](Surface& s) {
        s.DrawText("Wg", {40, 30, 120, 40}, DT_SINGLELINE | DT_VCENTER);
    });
    for (const QImage& image : {wrapped, single, tall}) {
        const QRect ink = InkBox(image);
        // Without this, a surface that drew nothing at all would pass, because the check below
        // only looks at where ink may be.
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(40, 30, 80, 30).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

TEST(QtSurfaceText, EmptyRectangleDrawsNothing) {
    // Left and right are both 50, so the width is zero although the height is 40.
    const QImage image = DrawWith([](Surface& s) { s.DrawText("abc", {50, 50, 50, 90}, DT_SINGLELINE); });
    EXPECT_TRUE(InkBox(image).isEmpty());
}

// ---- Colours, background and the default state ----

TEST(QtSurfaceState, TransparentTextPaintsOnlyGlyphsInTheTextColour) {
    const QImage image = DrawWith([](Surface& s) { s.TextOut(10, 10, "I"); });
    // The stem of a bold "I" covers whole pixels; around the glyph the grey stays.
    const QRect ink = InkBox(image);
    // The exact text colour is expected only where the glyph covers a whole pixel; at its edges
    // smoothing mixes red with the grey.
    EXPECT_EQ(image.pixel(ink.center()), ToRgb(kRed));
    EXPECT_EQ(image.pixel(ink.left() - 1, ink.center().y()), kGrey);
    EXPECT_EQ(image.pixel(ink.center().x(), ink.top() - 1), kGrey);
}

TEST(QtSurfaceState, OpaqueTextFillsItsCellWithWhite) {
    QImage image = GreyImage(100, 60);
    Size extent;
    {
        QtSurface s(image);
        const Font font(ArialBold(kCell));
        s.SelectFont(&font);
        s.SetTextColor(kGreen);
        extent = s.GetTextExtent("I I");
        s.TextOut(10, 10, "I I");
    }
    // White differs from the grey canvas, so the box found is that of the filled cell, not of the
    // green glyphs. It must match the measured extent exactly, including the space between the
    // letters.
    EXPECT_EQ(InkBox(image), QRect(10, 10, extent.cx, extent.cy));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10 + extent.cx - 1, 10 + extent.cy - 1), qRgb(255, 255, 255));
}

TEST(QtSurfaceState, FreshSurfaceHasBlackPenWhiteBrushBlackOpaqueTextAndTheSystemFont) {
    QImage image = GreyImage(200, 60);
    Size extent;
    {
        QtSurface s(image);
        // Nothing has been selected before this call, so its black outline and white inside come
        // from the surface's starting pen and brush.
        s.Rectangle({0, 0, 10, 10});
        extent = s.GetTextExtent("I");
        s.TextOut(20, 20, "I");
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(extent.cy, SystemFontSpec().height);
    // Opaque: the cell is white; the glyph is black.
    EXPECT_EQ(InkBox(image).bottomRight(), QPoint(20 + extent.cx - 1, 20 + extent.cy - 1));
    bool black = false;
    // Row 30 lies 10 rows below the top of the cell, where the stem of the letter passes. One
    // fully black pixel is enough, since smoothed edges are only grey.
    for (int x = 20; x < 20 + extent.cx; ++x) {
        black = black || image.pixel(x, 30) == qRgb(0, 0, 0);
    }
    EXPECT_TRUE(black);
}

TEST(QtSurfaceState, SelectingNothingKeepsTheSelection) {
    QImage image = GreyImage(10, 10);
    {
        QtSurface s(image);
        {
            const Pen pen(kBlue);
            const Brush brush(kRed);
            s.SelectPen(&pen);
            s.SelectBrush(&brush);
        } // the objects may go: the surface copied them
        s.SelectPen(nullptr);
        s.SelectBrush(nullptr);
        s.SelectFont(nullptr);
        s.Rectangle({0, 0, 5, 5});
        // No font was ever selected here, so a null font has to leave the system font in place.
        EXPECT_EQ(s.GetTextExtent("I").cy, SystemFontSpec().height);
    }
    // In a 5 x 5 rectangle with a one-pixel pen, (0, 0) belongs to the outline and (2, 2) to the
    // inside, so one pixel each shows that pen and brush outlived both the null calls and their
    // own objects.
    EXPECT_EQ(image.pixel(0, 0), ToRgb(kBlue));
    EXPECT_EQ(image.pixel(2, 2), ToRgb(kRed));
}

} // namespace
} // namespace quorby
