// Where the preview's pages lie: fitted and centred at zoom 0, a quarter larger each step, the content
// growing past the area so that scrolling reaches every part, and the scroll held within the content.
#include <gtest/gtest.h>

#include "platform/framework/PreviewLayout.h"

namespace quorby {
namespace {

// At 600 dots per inch this is 8 by 10.5 inches, a page taller than it is wide.
constexpr Size kLetter{4800, 6300};
constexpr Size kDpi{600, 600};

TEST(PreviewLayout, FitsAtZeroAndGrowsAQuarterAStep) {
    const Size area{1000, 800};
    // One page and two side by side keep the same rules. The checks use the first and last sheet,
    // which are the same one when there is a single slot.
    for (const int slots : {1, 2}) {
        SCOPED_TRACE(slots);
        const PreviewLayout fitted = LayOutPreview(area, kLetter, kDpi, slots, 0);
        ASSERT_EQ(fitted.sheets.size(), static_cast<std::size_t>(slots));
        EXPECT_EQ(fitted.content, area) << "nothing to scroll while the pages fit";
        const Rect& first = fitted.sheets.front();
        const Rect& last = fitted.sheets.back();
        EXPECT_GE(first.left, PREVIEW_GAP);
        EXPECT_GE(first.top, PREVIEW_GAP);
        EXPECT_LE(last.right, area.cx - PREVIEW_GAP);
        EXPECT_LE(first.bottom, area.cy - PREVIEW_GAP);
        // The margins may differ by one pixel, since an odd remainder cannot be halved evenly.
        EXPECT_NEAR(first.left, area.cx - last.right, 1) << "centred across";
        EXPECT_NEAR(first.top, area.cy - first.bottom, 1) << "centred down";
        // The ratio is cross-multiplied to stay in whole numbers. 48 is a hundredth of 4800, so
        // rounding to pixels may change the shape by one percent at most.
        EXPECT_NEAR(first.Width() * kLetter.cy, first.Height() * kLetter.cx, first.Height() * 48)
            << "the page's shape";

        // Step 4 is 1 + 4 * 0.25 = 2 times the fitted size; the tolerance of 2 allows for
        // rounding.
        const PreviewLayout zoomed = LayOutPreview(area, kLetter, kDpi, slots, 4);
        EXPECT_NEAR(zoomed.sheets.front().Height(), first.Height() * 2, 2) << "four quarters larger";
        EXPECT_EQ(zoomed.content.cy, zoomed.sheets.front().Height() + 2 * PREVIEW_GAP);
        EXPECT_EQ(zoomed.sheets.front().top, PREVIEW_GAP) << "a page larger than the area starts at the top";
        EXPECT_EQ(LayOutPreview(area, kLetter, kDpi, slots, PREVIEW_MAX_ZOOM + 5).content,
                  LayOutPreview(area, kLetter, kDpi, slots, PREVIEW_MAX_ZOOM).content)
            << "the zoom stops at its largest step";
    }
}

TEST(PreviewLayout, ScrollStaysWithinTheContent) {
    struct Case {
        Point scroll;
        Point held;
    };
    const Size content{3000, 2000};
    const Size area{1000, 800};
    // The largest scroll is content less area: 3000 - 1000 = 2000 across and 2000 - 800 = 1200
    // down. That corner itself is still allowed.
    const Case cases[] = {{{-5, -5}, {0, 0}},
                          {{100, 200}, {100, 200}},
                          {{5000, 5000}, {2000, 1200}},
                          {{2000, 1200}, {2000, 1200}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampScroll(c.scroll, content, area), c.held);
    }
    EXPECT_EQ(ClampScroll({50, 50}, area, area), (Point{0, 0})) << "nothing to scroll";
}

} // namespace
} // namespace quorby
