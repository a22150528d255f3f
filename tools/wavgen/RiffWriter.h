// Builds a complete RIFF WAVE image of PCM mono samples, with a trailing "note" chunk that carries the
// cue's title and fills the image to the size asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorby::tools {

struct RiffRequest {
    int bitsPerSample = 8; // 8 (unsigned) or 16 (signed)
    std::uint32_t sampleRate = 0;
    std::size_t imageSize = 0; // the whole image, header included
    std::string_view note;     // the trailing chunk's text; zero bytes fill the rest
};

// Empty when the image cannot have the size asked for (too small for the samples, or odd).
std::optional<std::vector<std::uint8_t>> BuildRiffImage(const std::vector<double>& samples,
                                                        const RiffRequest& request);

} // namespace quorby::tools
