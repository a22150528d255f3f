/*
 * Lays out the whole image in memory, byte by byte and in file order. BuildRiffImage first works
 * out the sizes, because the headers carry them ahead of the data, and refuses a size that cannot
 * work before writing anything. The Put helpers then append to one growing vector, so the order of
 * the calls is the file format.
 */
#include "tools/wavgen/RiffWriter.h"

#include <algorithm>
#include <cmath>

namespace quorby::tools {

namespace {

constexpr std::size_t HEADER_SIZE = 12 + 8 + 16 + 8; // RIFF header, fmt chunk, data chunk header
constexpr std::size_t CHUNK_HEADER_SIZE = 8;

void PutU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

// The low half goes first, which makes the number little-endian: 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFFu);
    PutU16(b, v >> 16);
}

void PutId(std::vector<std::uint8_t>& b, std::string_view id) {
    for (char c : id) {
        b.push_back(static_cast<std::uint8_t>(c));
    }
}

void PutSamples(std::vector<std::uint8_t>& b, const std::vector<double>& samples, int bits) {
    for (double s : samples) {
        // Clamping keeps the scaled value within the range of the sample type.
        const double x = std::clamp(s, -1.0, 1.0);
        // Eight-bit samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
        if (bits == 8) {
            b.push_back(static_cast<std::uint8_t>(128 + std::lround(x * 127)));
        } else {
            const auto v = static_cast<std::int16_t>(std::lround(x * 32767));
            PutU16(b, static_cast<std::uint16_t>(v));
        }
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> BuildRiffImage(const std::vector<double>& samples,
                                                        const RiffRequest& request) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(request.bitsPerSample) / 8;
    const std::size_t dataSize = samples.size() * blockAlign;
    // Chunks start at even offsets, so 5 data bytes take up 6. The data chunk's size field still
    // says 5.
    const std::size_t dataPadded = dataSize + (dataSize & 1u);
    const std::size_t used = HEADER_SIZE + dataPadded + CHUNK_HEADER_SIZE;
    // The note chunk's body, with its pad byte, fills the rest; RIFF images have an even size.
    if (request.imageSize % 2 != 0 || request.imageSize < used + request.note.size()) {
        return std::nullopt;
    }
    // For 100 eight-bit samples in an image of 200 bytes, used is 44 + 100 + 8 = 152 and the note
    // gets 48.
    const std::size_t noteSize = request.imageSize - used;

    std::vector<std::uint8_t> b;
    b.reserve(request.imageSize);
    PutId(b, "RIFF");
    // The RIFF size leaves out its own id and size field, 8 bytes together.
    PutU32(b, static_cast<std::uint32_t>(request.imageSize - 8));
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1); // PCM
    PutU16(b, 1); // mono
    PutU32(b, request.sampleRate);
    PutU32(b, request.sampleRate * blockAlign);
    PutU16(b, blockAlign);
    PutU16(b, static_cast<std::uint32_t>(request.bitsPerSample));
    PutId(b, "data");
    PutU32(b, static_cast<std::uint32_t>(dataSize));
    PutSamples(b, samples, request.bitsPerSample);
    b.resize(b.size() + (dataPadded - dataSize), 0);
    PutId(b, "note");
    PutU32(b, static_cast<std::uint32_t>(noteSize));
    PutId(b, request.note);
    b.resize(request.imageSize, 0);
    return b;
}

} // namespace quorby::tools
