/*
 * Lays out an .ico file in memory: a header, one directory entry per image, then the image bodies.
 * The bodies are built first because each entry states its body's length and offset. Fields are
 * appended one after another, so the order of the calls is the file's layout.
 */
#include "tools/rcgen/IconFile.h"

#include <cstddef>

namespace quorby::tools {
namespace {

// These sizes must equal what the code below appends: three 16-bit values make 6 bytes, for
// example, and an entry's four single bytes, two 16-bit and two 32-bit values make 16.
constexpr std::size_t DIR_HEADER_SIZE = 6;
constexpr std::size_t DIR_ENTRY_SIZE = 16;
constexpr std::size_t INFO_HEADER_SIZE = 40;

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
    // A row 48 pixels wide takes (48 + 31) / 32 * 4 = 8 bytes at 1 bit and 24 at 4 bits.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

bool Transparent(const IconImage& image, std::size_t index) {
    // An empty mask makes the whole image opaque; any other must have an element for every pixel.
    return !image.mask.empty() && image.mask[index] != 0;
}

// Header, palette, colour rows and mask rows of one image, as the icon resource stores it.
std::vector<std::uint8_t> BuildImage(const IconImage& image) {
    const std::size_t colourRow = RowBytes(image.width, 4);
    const std::size_t maskRow = RowBytes(image.width, 1);
    std::vector<std::uint8_t> out;
    Put32(out, INFO_HEADER_SIZE);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(image.height * 2)); // colour and mask bitmaps stacked
    Put16(out, 1);                                            // planes
    Put16(out, 4);                                            // bits per pixel
    Put32(out, 0);                                            // uncompressed
    Put32(out, static_cast<std::uint32_t>((colourRow + maskRow) * image.height));
    Put32(out, 0), Put32(out, 0), Put32(out, 16), Put32(out, 0);
    for (Color c : image.palette) {
        out.push_back(static_cast<std::uint8_t>(BlueOf(c)));
        out.push_back(static_cast<std::uint8_t>(GreenOf(c)));
        out.push_back(static_cast<std::uint8_t>(RedOf(c)));
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            // Transparent pixels are black in the colour bitmap, so that the mask leaves the background.
            const std::uint8_t index = Transparent(image, i) ? 0 : (image.pixels[i] & 0x0F);
            // Two pixels share a byte, the left one in the high half: index 3 at x = 4 sets 0x30
            // in byte 2, at x = 5 it sets 0x03.
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < image.width; ++x) {
            if (Transparent(image, static_cast<std::size_t>(y) * image.width + x)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> BuildIconFile(std::span<const IconImage> images) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IconImage& image : images) {
        bodies.push_back(BuildImage(image));
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<unsigned>(images.size()));
    // Offsets count from the start of the file: with two images the first body begins at 6 + 2 *
    // 16 = 38.
    std::size_t offset = DIR_HEADER_SIZE + DIR_ENTRY_SIZE * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A width of 256 becomes 0 in the byte, which is how the format states 256.
        out.push_back(static_cast<std::uint8_t>(images[i].width));
        out.push_back(static_cast<std::uint8_t>(images[i].height));
        out.push_back(16); // colours
        out.push_back(0);
        Put16(out, 1); // planes
        Put16(out, 4); // bits per pixel
        Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += bodies[i].size();
    }
    // Same order as the entries, or their offsets would point at the wrong bodies.
    for (const auto& body : bodies) {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

} // namespace quorby::tools
