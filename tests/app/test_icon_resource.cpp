// Icon 128: a 32 x 32 and a 16 x 16 image in 16 colours, opaque inside its rounded tile, with the prime's
// highlighted cell at the centre.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "app/Resources/IconResource.h"

namespace quorby {
namespace {

// The size checks are fatal, because the loop below indexes the pixel and mask arrays by the same
// count: 32 * 32 = 1024 entries, then 16 * 16 = 256.
TEST(IconResource, HasA32And16PixelImageOf16Colours) {
    const auto images = MainIconImages();
    ASSERT_EQ(images.size(), 2u);
    const int sizes[] = {32, 16};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        EXPECT_EQ(image.width, sizes[i]);
        EXPECT_EQ(image.height, sizes[i]);
        ASSERT_EQ(image.palette.size(), 16u);
        const auto count = static_cast<std::size_t>(image.width * image.height);
        ASSERT_EQ(image.pixels.size(), count);
        ASSERT_EQ(image.mask.size(), count);
        for (std::size_t p = 0; p < count; ++p) {
            // Each pixel is an index into the 16-entry palette, so 15 is the largest that can be
            // looked up.
            ASSERT_LT(image.pixels[p], 16) << "pixel " << p;
            ASSERT_LE(image.mask[p], 1) << "pixel " << p;
        }
    }
}

TEST(IconResource, CornersAreTransparentAndTheCentreIsThePrimesHighlight) {
    for (const IconImage& image : MainIconImages()) {
        // The side n is even, so no single pixel is the centre; the highlight is sampled on both
        // sides of it, at 16 and 15 for the large image and at 8 and 7 for the small one.
        const int n = image.width;
        auto at = [&](int x, int y) { return static_cast<std::size_t>(y * n + x); };
        for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
            EXPECT_EQ(image.mask[at(x, y)], 1) << n << ": corner " << x << "," << y;
        }
        // A mask of 0 is opaque: the middle of the top edge belongs to the tile although the
        // corners of that row do not.
        EXPECT_EQ(image.mask[at(n / 2, 0)], 0) << n;
        EXPECT_EQ(image.mask[at(n / 2, n / 2)], 0) << n;
        EXPECT_EQ(image.palette[image.pixels[at(n / 2, n / 2)]], MakeColor(255, 255, 0)) << n;
        EXPECT_EQ(image.palette[image.pixels[at(n / 2 - 1, n / 2 - 1)]], MakeColor(255, 255, 0)) << n;
    }
}

} // namespace
} // namespace quorby
