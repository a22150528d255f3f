/*
 * Converts the generated bitmaps into the framework's icon images once, on the first call, keeping
 * their order.
 */
#include "app/Resources/IconResource.h"

#include <vector>

namespace quorby {

std::span<const IconImage> MainIconImages() {
    static const std::vector<IconImage> images = [] {
        std::vector<IconImage> list;
        for (const IconBitmap& bitmap : IconBitmaps()) {
            // The size is passed twice because the images are square.
            list.push_back({bitmap.size, bitmap.size, ICON_PALETTE, bitmap.pixels, bitmap.mask});
        }
        return list;
    }();
    return images;
}

} // namespace quorby
