#include <gtest/gtest.h>

#include "platform/DisplayScale.h"

namespace quorby {
namespace {

TEST(DisplayScale, LargeClientsAreLaidOutSmallerAndMagnified) {
    struct Case {
        int width, height;
        int logicalWidth, logicalHeight;
    };
    const Case cases[] = {
        {780, 540, 780, 540},     // the smallest accepted client, 1:1
        {1024, 742, 1024, 742},   // every ordinary client is drawn 1:1
        {1920, 1200, 1920, 1200}, // the largest unscaled client
        {1920, 1080, 1920, 1080},
        {3840, 2160, 1920, 1080}, // twice the size: exactly half
        {2560, 1440, 1920, 1080},
        {1920, 2400, 960, 1200}, // tall: the height decides
        {5120, 1080, 2560, 540}, // very wide: never below the smallest accepted height
        {700, 500, 700, 500},    // too small stays too small, so the game still says so
        // Tall clients, where the width sets the factor: never rounded down to 779.
        {808, 1244, 780, 1200},
        {1000, 1600, 780, 1248},
        {1146, 1800, 780, 1225},
        {1610, 2560, 780, 1240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const ClientScale s = ClientScaleFor(c.width, c.height);
        EXPECT_EQ(s.logical, (Size{c.logicalWidth, c.logicalHeight}));
        EXPECT_GE(s.factor, 1.0);
        EXPECT_LE(s.logical.cx * s.factor, c.width + 1e-9);
        EXPECT_LE(s.logical.cy * s.factor, c.height + 1e-9);
    }
}

// No client of at least 780 x 540 is laid out below it, whichever side sets the factor.
TEST(DisplayScale, NoAcceptedClientIsLaidOutBelowTheSmallestOne) {
    int below = 0;
    for (int width = 780; width <= 3000; ++width) {
        for (int height = 540; height <= 4000; ++height) {
            const ClientScale s = ClientScaleFor(width, height);
            if (s.logical.cx < 780 || s.logical.cy < 540) {
                if (++below <= 5) {
                    ADD_FAILURE() << width << "x" << height << " is laid out at " << s.logical.cx << "x"
                                  << s.logical.cy;
                }
            }
        }
    }
    EXPECT_EQ(below, 0);
}

} // namespace
} // namespace quorby
