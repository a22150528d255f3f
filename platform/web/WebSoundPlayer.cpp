#include "platform/web/WebSoundPlayer.h"

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {
constexpr int kDeadlineMarginMs = 1000;
} // namespace

std::vector<float> PlanarSamples(const WavImage& wav) {
    const int channels = wav.format.channels;
    const int bytesPerSample = wav.format.bitsPerSample / 8;
    const std::size_t frames = wav.data.size() / wav.format.blockAlign;
    std::vector<float> samples(frames * channels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = wav.data.data() + f * wav.format.blockAlign + c * bytesPerSample;
            // 8-bit samples are unsigned around 128, 16-bit ones signed little-endian.
            const float value = bytesPerSample == 1
                                    ? (static_cast<int>(p[0]) - 128) / 128.0f
                                    : static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
            samples[c * frames + f] = value;
        }
    }
    return samples;
}

int CueDeadlineMs(const WavFormat& format, std::size_t dataBytes) {
    if (format.byteRate == 0) {
        return kDeadlineMarginMs;
    }
    return static_cast<int>(dataBytes * 1000 / format.byteRate) + kDeadlineMarginMs;
}

void WebSoundPlayer::PlaySoundResource(int id) {
    const WavImage wav = ParseWavImage(m_lookup(id));
    if (!wav.ok()) {
        return;
    }
    const std::vector<float> samples = PlanarSamples(wav);
    page::PlaySamples(samples, wav.format.channels, static_cast<int>(wav.format.sampleRate),
                      CueDeadlineMs(wav.format, wav.data.size()));
}

} // namespace quorby
