// The root window of an X display read back as RGB pixels (through xwd), and waiting for the screen
// to show what a test expects.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace quorby::testsupport {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return MakeColor(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

// The root window of the display; an empty image when xwd failed. dumpPath is xwd's output file.
Image Screenshot(const std::string& display, const std::string& dumpPath);

// Takes screenshots until one satisfies the condition or the deadline passes, and returns the last.
// The deadline is generous by default: a busy machine may take many seconds to start a program.
Image WaitForScreen(const std::string& display, const std::string& dumpPath,
                    const std::function<bool(const Image&)>& shows,
                    std::chrono::milliseconds deadline = std::chrono::seconds(60));

} // namespace quorby::testsupport
