/*
 * Expands palette indices and a mask into four bytes per pixel, red first and alpha last.
 */
#include "platform/web/IconPixels.h"

namespace quorby {

std::vector<std::uint8_t> IconRgba(const IconImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    std::vector<std::uint8_t> rgba(count * 4);
    // Pixels beyond a short index array keep the vector's zeros and so stay transparent.
    for (std::size_t i = 0; i < count && i < image.pixels.size(); ++i) {
        const std::uint8_t index = image.pixels[i];
        const Color colour = index < image.palette.size() ? image.palette[index] : 0;
        // A pixel without a mask entry is opaque.
        const bool transparent = i < image.mask.size() && image.mask[i] != 0;
        rgba[i * 4] = static_cast<std::uint8_t>(RedOf(colour));
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(GreenOf(colour));
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(BlueOf(colour));
        rgba[i * 4 + 3] = transparent ? 0 : 255;
    }
    return rgba;
}

} // namespace quorby
