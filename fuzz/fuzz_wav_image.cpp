// Parses arbitrary bytes as a WAVE image and checks what an accepted image promises the player: the data
// lies inside the input, is a whole number of frames, and the format is one the player can open.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/Check.h"
#include "platform/WavImage.h"

namespace quorby {
namespace {

void CheckResult(const WavImage& wav, const std::uint8_t* bytes, std::size_t size) {
    if (!wav.ok()) {
        CHECK(wav.data.empty());
        return;
    }
    const WavFormat& f = wav.format;
    CHECK(f.channels == 1 || f.channels == 2);
    CHECK(f.bitsPerSample == 8 || f.bitsPerSample == 16);
    CHECK(f.sampleRate > 0);
    CHECK(f.blockAlign == f.channels * f.bitsPerSample / 8);
    CHECK(static_cast<std::uint64_t>(f.sampleRate) * f.blockAlign == f.byteRate);
    CHECK(wav.data.size() % f.blockAlign == 0);
    if (!wav.data.empty()) {
        // Data starts at the earliest after the RIFF header, the format chunk and its own chunk header.
        CHECK(wav.data.data() >= bytes + 44 && wav.data.data() <= bytes + size);
        CHECK(wav.data.size() <= static_cast<std::size_t>(bytes + size - wav.data.data()));
    }
}

} // namespace
} // namespace quorby

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    quorby::CheckResult(quorby::ParseWavImage({bytes, size}), bytes, size);
    return 0;
}
