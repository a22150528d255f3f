// The icon's design as a list of rounded rectangles in a unit square, painted in order. The same list
// gives the crisp 16-colour bitmaps (one sample per pixel), the smooth large images (many samples per
// pixel) and the SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorby::tools {

struct IconShape {
    double left, top, right, bottom; // in 0..1, y downward
    double radius;                   // of the corners, in the same units
    std::uint8_t colour;             // palette index
};

const std::vector<IconShape>& IconShapes();

// Palette index per pixel and a mask (1 = transparent), size x size, rows from the top.
struct IndexedImage {
    int size = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;
};

// One sample at each pixel's centre: every pixel is exactly one palette colour or transparent.
IndexedImage RenderIndexed(int size);

// Premultiplied-free ARGB (0xAARRGGBB) with samples x samples per pixel averaged, for the large images.
std::vector<std::uint32_t> RenderSmooth(int size, int samples);

// ARGB of an indexed image, transparent where masked.
std::vector<std::uint32_t> ToArgb(const IndexedImage& image);

// The design as an SVG document of the given nominal size.
std::string RenderSvg(int size);

} // namespace quorby::tools
