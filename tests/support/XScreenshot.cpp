// Screenshots through xwd: a ZPixmap dump of 32-bit pixels under the masks 0xFF0000, 0xFF00 and 0xFF.
#include "XScreenshot.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "ChildProcess.h"

namespace quorby::testsupport {

Image Screenshot(const std::string& display, const std::string& dumpPath) {
    Image image;
    if (RunTool({"xwd", "-root", "-silent", "-out", dumpPath}, {"DISPLAY=" + display}) != 0) {
        return image;
    }
    std::ifstream in(dumpPath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto field = [&](int index) {
        const std::size_t at = static_cast<std::size_t>(index) * 4;
        return at + 4 > bytes.size() ? 0u
                                     : (unsigned{bytes[at]} << 24 | unsigned{bytes[at + 1]} << 16 |
                                        unsigned{bytes[at + 2]} << 8 | unsigned{bytes[at + 3]});
    };
    const unsigned headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const unsigned bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const std::size_t data = headerSize + static_cast<std::size_t>(colours) * 12;
    if (bitsPerPixel != 32 || bytesPerLine < width * 4 ||
        data + static_cast<std::size_t>(bytesPerLine) * height > bytes.size()) {
        return image;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* px = &bytes[data + static_cast<std::size_t>(y) * bytesPerLine + x * 4];
            const unsigned value =
                byteOrder == 0
                    ? (unsigned{px[3]} << 24 | unsigned{px[2]} << 16 | unsigned{px[1]} << 8 | px[0])
                    : (unsigned{px[0]} << 24 | unsigned{px[1]} << 16 | unsigned{px[2]} << 8 | px[3]);
            const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 3;
            image.rgb[o] = static_cast<unsigned char>(value >> 16);
            image.rgb[o + 1] = static_cast<unsigned char>(value >> 8);
            image.rgb[o + 2] = static_cast<unsigned char>(value);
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
        if ((shot.width > 0 && shows(shot)) || std::chrono::steady_clock::now() >= until) {
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace quorby::testsupport
