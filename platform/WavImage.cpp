/*
 * Walks the chunks of an in-memory RIFF WAVE image and hands out a view of its samples once the
 * PCM format has proved consistent. ParseWavImage holds each chunk to the RIFF size, gives the
 * format body to ReadFormat and stops at the first error or at the first data chunk after the
 * format. The byte readers check no bounds themselves, so their callers test the length first. The
 * samples are not copied: the result points into the caller's buffer, which must outlive it.
 */
#include "platform/WavImage.h"

#include <cstddef>

namespace quorby {

namespace {

constexpr std::size_t RIFF_HEADER_SIZE = 12; // "RIFF", size, "WAVE"
constexpr std::size_t CHUNK_HEADER_SIZE = 8; // id, size
constexpr std::size_t PCM_FORMAT_SIZE = 16;
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// Little-endian: the bytes 0x44 0xAC read as 0xAC44, which is 44100.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The array of 5 is a four-letter literal with its terminating zero, which is not compared.
bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char (&id)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(id[i])) {
            return false;
        }
    }
    return true;
}

// Reads the first 16 bytes of the body and ignores the rest. The fields are stored before they are
// checked, so a refused format can leave its values in the result.
WavError ReadFormat(std::span<const std::uint8_t> body, WavFormat& format) {
    if (body.size() < PCM_FORMAT_SIZE) {
        return WavError::FormatTooShort;
    }
    if (ReadU16(body, 0) != WAVE_FORMAT_PCM) {
        return WavError::NotPcm;
    }
    format.channels = ReadU16(body, 2);
    format.sampleRate = ReadU32(body, 4);
    format.byteRate = ReadU32(body, 8);
    format.blockAlign = ReadU16(body, 12);
    format.bitsPerSample = ReadU16(body, 14);
    if (format.channels != 1 && format.channels != 2) {
        return WavError::BadChannels;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return WavError::BadBitsPerSample;
    }
    // WavLength divides by the rate.
    if (format.sampleRate == 0) {
        return WavError::BadSampleRate;
    }
    // 2 channels of 16 bits need 2 * 16 / 8 = 4 bytes per frame. After this test the value is at
    // least 1, so it can serve as a divisor.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return WavError::BadBlockAlign;
    }
    // Both factors are small here, but the product is formed wide so that no input can wrap it.
    if (static_cast<std::uint64_t>(format.sampleRate) * format.blockAlign != format.byteRate) {
        return WavError::BadByteRate;
    }
    return WavError::None;
}

} // namespace

WavImage ParseWavImage(std::span<const std::uint8_t> image) {
    WavImage result;
    if (image.size() < RIFF_HEADER_SIZE || !HasId(image, 0, "RIFF") || !HasId(image, 8, "WAVE")) {
        result.error = WavError::NotRiffWave;
        return result;
    }
    // The RIFF size counts the bytes after its own field; bytes past it are not part of the image.
    const std::uint32_t riffSize = ReadU32(image, 4);
    // The size covers at least the "WAVE" id. The subtraction cannot wrap, because the image has
    // already been found to hold 12 bytes.
    if (riffSize < 4 || riffSize > image.size() - 8) {
        result.error = WavError::NotRiffWave;
        return result;
    }
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);

    bool haveFormat = false;
    std::size_t pos = RIFF_HEADER_SIZE;
    while (pos < end) {
        if (end - pos < CHUNK_HEADER_SIZE) {
            result.error = WavError::ChunkOutOfBounds;
            return result;
        }
        const std::uint32_t size = ReadU32(image, pos + 4);
        const std::size_t bodyAt = pos + CHUNK_HEADER_SIZE;
        // Compared with the space left instead of adding the size to the position, so a huge size
        // cannot overflow the sum.
        if (size > end - bodyAt) {
            result.error = WavError::ChunkOutOfBounds;
            return result;
        }
        const std::span<const std::uint8_t> body = image.subspan(bodyAt, size);
        // A second "fmt " chunk fails this test and is skipped like an unknown one, so the first
        // format stands.
        if (HasId(image, pos, "fmt ") && !haveFormat) {
            result.error = ReadFormat(body, result.format);
            if (!result.ok()) {
                return result;
            }
            haveFormat = true;
        } else if (HasId(image, pos, "data")) {
            if (!haveFormat) {
                result.error = WavError::DataBeforeFormat;
                return result;
            }
            if (size % result.format.blockAlign != 0) {
                result.error = WavError::PartialFrame;
                return result;
            }
            // An empty data chunk is accepted too and gives a length of zero.
            result.data = body;
            return result;
        }
        // Skip the body and its pad byte; a missing pad byte after the last chunk is tolerated.
        const std::size_t padded = static_cast<std::size_t>(size) + (size & 1u);
        // A size of 5 pads to 6; with just 5 bytes left, the position is set to the end and the
        // loop stops instead of running past it.
        pos = padded >= end - bodyAt ? end : bodyAt + padded;
    }
    result.error = WavError::NoData;
    return result;
}

std::chrono::microseconds WavLength(const WavImage& wav) {
    if (!wav.ok()) {
        return std::chrono::microseconds{0};
    }
    const std::uint64_t frames = wav.data.size() / wav.format.blockAlign;
    // Multiplying first keeps the fraction of a second: 22050 frames at 44100 give 500000
    // microseconds, where dividing first would give 0.
    return std::chrono::microseconds{static_cast<std::int64_t>(frames * 1000000 / wav.format.sampleRate)};
}

} // namespace quorby
