// Icon 128, the main window's icon and the About box picture: a black board with a 7 x 7 grid of cells,
// seven of them lit and one of those, the prime, highlighted. Two 16-colour images, 32 x 32 and 16 x 16.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Geometry.h"
#include "platform/framework/Resources.h"

namespace quorby {

// The fixed 16-colour palette of the icon images (the classic 4-bit display colours).
constexpr std::array<Color, 16> ICON_PALETTE = {
    MakeColor(0, 0, 0),       MakeColor(128, 0, 0),   MakeColor(0, 128, 0),   MakeColor(128, 128, 0),
    MakeColor(0, 0, 128),     MakeColor(128, 0, 128), MakeColor(0, 128, 128), MakeColor(192, 192, 192),
    MakeColor(128, 128, 128), MakeColor(255, 0, 0),   MakeColor(0, 255, 0),   MakeColor(255, 255, 0),
    MakeColor(0, 0, 255),     MakeColor(255, 0, 255), MakeColor(0, 255, 255), MakeColor(255, 255, 255),
};

// The palette indices the design uses.
enum IconColour : std::uint8_t {
    ICON_BLACK = 0,
    ICON_NAVY = 4,
    ICON_TEAL = 6,
    ICON_SILVER = 7,
    ICON_GRAY = 8,
    ICON_YELLOW = 11,
    ICON_WHITE = 15,
};

// One square image as the generator made it: a palette index per pixel and a mask (1 = transparent),
// rows from the top.
struct IconBitmap {
    int size = 0;
    std::span<const std::uint8_t> pixels;
    std::span<const std::uint8_t> mask;
};

// The generated images, largest first (generated at build time).
std::span<const IconBitmap> IconBitmaps();

// Icon 128 as the framework takes it: the 32 x 32 image, then the 16 x 16 one.
std::span<const IconImage> MainIconImages();

} // namespace quorby
