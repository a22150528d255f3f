#include "tools/icon/IconDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/Resources/IconResource.h"

namespace quorby::tools {

namespace {

constexpr int GRID = 7;
constexpr double PITCH = 1.0 / 8;      // cell to cell
constexpr double CELL = 1.0 / 16;      // a cell's side
constexpr double FIRST = 3.0 / 32;     // left and top of cell (0, 0)
constexpr double HIGHLIGHT = 1.0 / 32; // how far the prime's cell grows on each side
constexpr int PRIME_ROW = 3;
constexpr int PRIME_COL = 3;
// Seven cells of a showing, no two touching; the prime's comes first.
constexpr int LIT[][2] = {{PRIME_ROW, PRIME_COL}, {0, 2}, {1, 5}, {2, 0}, {4, 6}, {5, 1}, {6, 4}};

bool IsLit(int row, int col) {
    for (const auto& cell : LIT) {
        if (cell[0] == row && cell[1] == col) {
            return true;
        }
    }
    return false;
}

std::vector<IconShape> BuildShapes() {
    std::vector<IconShape> shapes;
    shapes.push_back({0, 0, 1, 1, 0.18, ICON_TEAL});                                // the frame
    shapes.push_back({1.0 / 16, 1.0 / 16, 15.0 / 16, 15.0 / 16, 0.12, ICON_BLACK}); // the board
    for (int row = 0; row < GRID; ++row) {
        for (int col = 0; col < GRID; ++col) {
            const double x = FIRST + col * PITCH;
            const double y = FIRST + row * PITCH;
            const std::uint8_t colour = IsLit(row, col) ? ICON_SILVER : ICON_NAVY;
            shapes.push_back({x, y, x + CELL, y + CELL, CELL / 4, colour});
        }
    }
    const double x = FIRST + PRIME_COL * PITCH - HIGHLIGHT;
    const double y = FIRST + PRIME_ROW * PITCH - HIGHLIGHT;
    const double side = CELL + 2 * HIGHLIGHT;
    shapes.push_back({x, y, x + side, y + side, side / 4, ICON_YELLOW});
    return shapes;
}

bool Contains(const IconShape& s, double x, double y) {
    if (x < s.left || x >= s.right || y < s.top || y >= s.bottom) {
        return false;
    }
    // Inside the rectangle; outside only in a corner square beyond its quarter circle.
    const double cx = std::clamp(x, s.left + s.radius, s.right - s.radius);
    const double cy = std::clamp(y, s.top + s.radius, s.bottom - s.radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= s.radius * s.radius;
}

// Moves a shape's edges to the nearest pixel edges of an image of the size (halves round down), so that
// one sample per pixel sees each cell whole, as font hinting does for small text.
IconShape SnapToPixels(IconShape s, int size) {
    auto snap = [size](double v) { return std::ceil(v * size - 0.5) / size; };
    s.left = snap(s.left);
    s.top = snap(s.top);
    s.right = snap(s.right);
    s.bottom = snap(s.bottom);
    return s;
}

// The palette index painted last at the point, or none outside every shape; snapped to the pixels of an
// image of snapSize when that is not 0.
std::optional<std::uint8_t> ColourAt(double x, double y, int snapSize = 0) {
    std::optional<std::uint8_t> colour;
    for (const IconShape& original : IconShapes()) {
        const IconShape shape = snapSize > 0 ? SnapToPixels(original, snapSize) : original;
        if (Contains(shape, x, y)) {
            colour = shape.colour;
        }
    }
    return colour;
}

std::uint32_t Argb(std::uint8_t index) {
    const Color c = ICON_PALETTE[index];
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}

} // namespace

const std::vector<IconShape>& IconShapes() {
    static const std::vector<IconShape> shapes = BuildShapes();
    return shapes;
}

IndexedImage RenderIndexed(int size) {
    IndexedImage image{size, std::vector<std::uint8_t>(size * size), std::vector<std::uint8_t>(size * size)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const auto colour = ColourAt((px + 0.5) / size, (py + 0.5) / size, size);
            image.pixels[py * size + px] = colour.value_or(ICON_BLACK);
            image.mask[py * size + px] = colour ? 0 : 1;
        }
    }
    return image;
}

std::vector<std::uint32_t> RenderSmooth(int size, int samples) {
    std::vector<std::uint32_t> argb(size * size);
    const double step = 1.0 / (size * samples);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const auto colour =
                        ColourAt((px * samples + sx + 0.5) * step, (py * samples + sy + 0.5) * step);
                    if (colour) {
                        const Color c = ICON_PALETTE[*colour];
                        a += 1;
                        r += RedOf(c);
                        g += GreenOf(c);
                        b += BlueOf(c);
                    }
                }
            }
            if (a > 0) {
                const double n = samples * samples;
                argb[py * size + px] = (static_cast<std::uint32_t>(std::lround(255 * a / n)) << 24) |
                                       (static_cast<std::uint32_t>(std::lround(r / a)) << 16) |
                                       (static_cast<std::uint32_t>(std::lround(g / a)) << 8) |
                                       static_cast<std::uint32_t>(std::lround(b / a));
            }
        }
    }
    return argb;
}

std::vector<std::uint32_t> ToArgb(const IndexedImage& image) {
    std::vector<std::uint32_t> argb(image.pixels.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = image.mask[i] ? 0 : Argb(image.pixels[i]);
    }
    return argb;
}

std::string RenderSvg(int size) {
    // Coordinates in pixels of the nominal size: some renderers lose precision in a unit view box.
    const std::string side = std::to_string(size);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                      "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    char line[200];
    for (const IconShape& s : IconShapes()) {
        std::snprintf(line, sizeof line,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%06X\"/>\n",
                      s.left * size, s.top * size, (s.right - s.left) * size, (s.bottom - s.top) * size,
                      s.radius * size, Argb(s.colour) & 0xFFFFFFu);
        svg += line;
    }
    return svg + "</svg>\n";
}

} // namespace quorby::tools
