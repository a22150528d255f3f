/*
 * Checks the drawing objects that a Palette holds: four brushes and four pens, made once, and five
 * fonts, made anew for each layout. CreateDrawingObjects can be repeated without effect, while
 * RecreateFonts replaces what it made before. A DrawingObjectCensus counts created and live
 * objects, so needless creation and leaks show up as numbers.
 */
#include <gtest/gtest.h>

#include "ui/Palette.h"
#include "ui/ScreenLayout.h"

namespace quorby {
namespace {

TEST(Palette, MakesBrushesAndPensOnceWithTheirColours) {
    const DrawingObjectCensus census;
    Palette p;
    EXPECT_EQ(p.m_brBlack, nullptr);
    p.CreateDrawingObjects();
    const Brush* black = p.m_brBlack.get();
    const Pen* grid = p.m_penGrid.get();
    // Repeated calls must change nothing: the counts stay at four, and the pointers taken above
    // still name the palette's objects.
    p.CreateDrawingObjects();
    p.CreateDrawingObjects();
    EXPECT_EQ(census.Brushes().created, 4);
    EXPECT_EQ(census.Pens().created, 4);
    EXPECT_EQ(p.m_brBlack.get(), black);
    EXPECT_EQ(p.m_penGrid.get(), grid);

    EXPECT_EQ(p.m_brBlack->GetColor(), 0x00000000u);
    EXPECT_EQ(p.m_brPlayBack->GetColor(), 0x00FFE4FFu);
    EXPECT_EQ(p.m_brHelpBack->GetColor(), 0x00DCE6FFu);
    EXPECT_EQ(p.m_brRecapBack->GetColor(), 0x00F0FFF0u);
    EXPECT_EQ(p.m_penHelpFrame->GetColor(), 0x00BED2FFu);
    EXPECT_EQ(p.m_penPlayFrame->GetColor(), 0x00FFE4FFu);
    EXPECT_EQ(p.m_penRecapFrame->GetColor(), 0x00B4F0FFu);
    EXPECT_EQ(p.m_penGrid->GetColor(), 0x00808080u);
    for (const Pen* pen :
         {p.m_penHelpFrame.get(), p.m_penPlayFrame.get(), p.m_penRecapFrame.get(), p.m_penGrid.get()}) {
        EXPECT_EQ(pen->GetWidth(), 1);
    }
}

TEST(Palette, TextColoursAsTheWindowSystemStoresThem) {
    // Win32 keeps a colour as 0x00BBGGRR, with red in the lowest byte, so 0x000000C0 is a red and
    // 0x00C00000 a blue.
    EXPECT_EQ(PROMPT_TEXT_COLOR, 0x00C000FFu);
    EXPECT_EQ(NUMBER_TEXT_COLOR, 0x00C0D2FFu);
    EXPECT_EQ(POINTS_TEXT_COLOR, 0x0000C000u);
    EXPECT_EQ(SCORE_TEXT_COLOR, 0x000000C0u);
    EXPECT_EQ(ROUND_TEXT_COLOR, 0x00C00000u);
    EXPECT_EQ(TABLE_TEXT_COLOR, 0x007A5200u);
}

TEST(Palette, FontHeightsFollowTheClientHeightAndUnit) {
    struct Case {
        int W, H, value, table, help, number, label;
    };
    // The expected heights fit H / 12, H / 35, H / 20 and H / 36 for value, help, number and
    // label, fractions dropped: 984 / 12 = 82. The table font fits 5 / 2 of the text unit instead:
    // 5 x 9 / 2 = 22 at 780 x 540.
    const Case cases[] = {
        {1024, 742, 61, 30, 21, 37, 20},
        {780, 540, 45, 22, 15, 27, 15},
        {1280, 984, 82, 35, 28, 49, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.H);
        Palette p;
        p.RecreateFonts(ComputeLayout(c.W, c.H));
        EXPECT_EQ(p.m_fontValue->GetSpec().height, c.value);
        EXPECT_EQ(p.m_fontTable->GetSpec().height, c.table);
        EXPECT_EQ(p.m_fontHelp->GetSpec().height, c.help);
        EXPECT_EQ(p.m_fontNumber->GetSpec().height, c.number);
        EXPECT_EQ(p.m_fontLabel->GetSpec().height, c.label);
    }
}

TEST(Palette, EveryScreenFontAsksForArialBoldWithDefaultParameters) {
    Palette p;
    p.RecreateFonts(ComputeLayout(1024, 742));
    for (const Font* f : {p.m_fontValue.get(), p.m_fontTable.get(), p.m_fontHelp.get(), p.m_fontNumber.get(),
                          p.m_fontLabel.get()}) {
        const FontSpec& s = f->GetSpec();
        EXPECT_EQ(s.face, "Arial Bold");
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.escapement, 0);
        EXPECT_EQ(s.orientation, 0);
        // The face name alone asks for bold; the weight stays 0.
        EXPECT_EQ(s.weight, 0);
        EXPECT_FALSE(s.italic || s.underline || s.strikeOut);
        EXPECT_EQ(s.charSet, 0);
        EXPECT_EQ(s.outPrecision, 5);
        EXPECT_EQ(s.clipPrecision, 0);
        EXPECT_EQ(s.quality, 2);
        EXPECT_EQ(s.pitchAndFamily, 0);
    }
}

TEST(Palette, RepaintsReplaceTheFiveFontsWithoutLeaking) {
    const DrawingObjectCensus census;
    {
        // Two layouts make 2 x 5 = 10 fonts, and the first five must be gone once the second five
        // stand. The block ends the palette before the last count, so a font that outlived it
        // would show as live.
        Palette p;
        p.RecreateFonts(ComputeLayout(1024, 742));
        p.RecreateFonts(ComputeLayout(1280, 984));
        EXPECT_EQ(census.Fonts().live, 5);
        EXPECT_EQ(census.Fonts().created, 10);
        EXPECT_EQ(p.m_fontValue->GetSpec().height, 82);
    }
    EXPECT_EQ(census.Fonts().live, 0);
}

} // namespace
} // namespace quorby
