// Screenshots through xwd: a ZPixmap dump of 16- or 32-bit pixels, each channel under the mask the
// header gives (5-6-5 on a 16-bit screen, 8 bits on a 24-bit one, 10 on a 30-bit one).
#include "XScreenshot.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <thread>

#include "ChildProcess.h"

namespace quorby::testsupport {

namespace {

// The channel under `mask` in `value`, scaled to 8 bits.
unsigned char Channel(unsigned value, unsigned mask) {
    // A zero mask would make the shift below as wide as the type and the divisor zero.
    if (mask == 0) {
        return 0;
    }
    const unsigned max = mask >> std::countr_zero(mask);
    // With mask 0xF800 the shift is 11 and max is 31, so a channel value of 16 becomes 16 * 255 /
    // 31 = 131. The product fits in 32 bits for channels of up to 24 bits.
    return static_cast<unsigned char>(((value & mask) >> std::countr_zero(mask)) * 255u / max);
}

} // namespace

Image Screenshot(const std::string& display, const std::string& dumpPath) {
    Image image;
    if (RunTool({"xwd", "-root", "-silent", "-out", dumpPath}, {"DISPLAY=" + display}) != 0) {
        return image;
    }
    std::ifstream in(dumpPath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Reads the header's 32-bit word at the index, most significant byte first. Words past the end
    // read as 0, so an empty or cut-off dump fails the bits-per-pixel check below.
    const auto field = [&](int index) {
        const std::size_t at = static_cast<std::size_t>(index) * 4;
        return at + 4 > bytes.size() ? 0u
                                     : (unsigned{bytes[at]} << 24 | unsigned{bytes[at + 1]} << 16 |
                                        unsigned{bytes[at + 2]} << 8 | unsigned{bytes[at + 3]});
    };
    const unsigned headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const unsigned bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const unsigned red = field(14), green = field(15), blue = field(16);
    const unsigned pixelBytes = bitsPerPixel / 8;
    // The pixels follow the header and a colour table of 12 bytes an entry: a 107-byte header with
    // 256 colours puts them at 3179.
    const std::size_t data = headerSize + static_cast<std::size_t>(colours) * 12;
    // Rows may be padded, so bytesPerLine can exceed the pixels' own bytes, but not fall short of
    // them. A rejected dump returns the image still at width 0, which WaitForScreen takes as not
    // ready.
    if ((bitsPerPixel != 32 && bitsPerPixel != 16) || bytesPerLine < width * pixelBytes ||
        data + static_cast<std::size_t>(bytesPerLine) * height > bytes.size()) {
        return image;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* px =
                &bytes[data + static_cast<std::size_t>(y) * bytesPerLine + x * pixelBytes];
            unsigned value = 0;
            for (unsigned i = 0; i < pixelBytes; ++i) { // byte order 0: least significant byte first
                // Bytes 34 12 in order 0 are taken from the last to the first and give 0x1234.
                value = value << 8 | px[byteOrder == 0 ? pixelBytes - 1 - i : i];
            }
            const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 3;
            image.rgb[o] = Channel(value, red);
            image.rgb[o + 1] = Channel(value, green);
            image.rgb[o + 2] = Channel(value, blue);
        }
    }
    return image;
}

Image WaitForScreen(const std::string& display, const std::string& dumpPath,
                    const std::function<bool(const Image&)>& shows, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    Image shot;
    for (;;) {
        shot = Screenshot(display, dumpPath);
        // The width is tested first so that the condition never sees an empty image, whose At
        // would index an empty vector. The deadline is tested after the screenshot, so at least
        // one is taken, and the image returned on a timeout may be empty or not satisfy the
        // condition.
        if ((shot.width > 0 && shows(shot)) || std::chrono::steady_clock::now() >= until) {
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace quorby::testsupport
