// Reads a RIFF WAVE image held in memory: the PCM format and a view of its sample bytes. Every read is
// checked against the image's bounds, so any byte sequence is safe to hand in.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace quorby {

struct WavFormat {
    std::uint16_t channels = 0;      // 1 or 2
    std::uint32_t sampleRate = 0;    // frames per second
    std::uint16_t bitsPerSample = 0; // 8 (unsigned) or 16 (signed little-endian)
    std::uint16_t blockAlign = 0;    // bytes per frame
    std::uint32_t byteRate = 0;      // bytes per second
};

// Why an image was refused; None for an accepted one.
enum class WavError {
    None,
    NotRiffWave,      // no "RIFF" .. "WAVE" header, or the RIFF size runs past the image
    ChunkOutOfBounds, // a chunk header or its size runs past the RIFF body
    DataBeforeFormat,
    FormatTooShort,
    NotPcm,
    BadChannels,
    BadBitsPerSample,
    BadSampleRate,
    BadBlockAlign,
    BadByteRate,
    PartialFrame, // the data chunk is not a whole number of frames
    NoData,
};

struct WavImage {
    WavError error = WavError::None;
    WavFormat format;
    std::span<const std::uint8_t> data; // the sample bytes, inside the image handed in

    bool ok() const { return error == WavError::None; }
};

// Parses the image: "fmt " must come before "data"; other chunks are skipped, odd-sized chunks are
// followed by a pad byte. The first "data" chunk after the format ends the walk.
WavImage ParseWavImage(std::span<const std::uint8_t> image);

// How long the image's samples take to play, rounded down to a microsecond; zero for a refused image.
std::chrono::microseconds WavLength(const WavImage& wav);

} // namespace quorby
