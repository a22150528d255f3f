/*
 * Converts a cue's WAV data to floats and has the page play them, inside the shared cue player.
 * The player hands its task to PageCueRunner, which calls it directly, and PlayOnPage then waits
 * in the page's call. The limit therefore travels with the samples instead of being enforced by
 * the runner.
 */
#include "platform/web/WebSoundPlayer.h"

#include <memory>

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {

// Plays the cue on the page, waiting at most its limit.
void PlayOnPage(const Cue& cue, const CueRunner::AbandonFlag& abandoned) {
    (void)abandoned; // the page's wait never outlasts the limit, so nothing is ever abandoned
    const std::vector<float> samples = PlanarSamples(cue.wav);
    const auto limit =
        std::chrono::duration_cast<std::chrono::milliseconds>(CueLimit(cue.wav, DEFAULT_STALL_MARGIN));
    page::PlaySamples(samples, cue.wav.format.channels, static_cast<int>(cue.wav.format.sampleRate),
                      static_cast<int>(limit.count()));
}

} // namespace

std::vector<float> PlanarSamples(const WavImage& wav) {
    const int channels = wav.format.channels;
    const int bytesPerSample = wav.format.bitsPerSample / 8;
    // A block size of 0 yields no frames instead of a division by zero, and an incomplete last
    // frame is dropped.
    const std::size_t frames = wav.format.blockAlign == 0 ? 0 : wav.data.size() / wav.format.blockAlign;
    std::vector<float> samples(frames * channels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = wav.data.data() + f * wav.format.blockAlign + c * bytesPerSample;
            // 8-bit samples are unsigned around 128, 16-bit ones signed little-endian.
            const float value = bytesPerSample == 1
                                    ? (static_cast<int>(p[0]) - 128) / 128.0f
                                    : static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
            // Channels lie one after another: with 2 channels of 3 frames, frame 1 of channel 1
            // lands at 1 * 3 + 1 = 4. The 16-bit bytes 00 80 become -32768 and so -1.0.
            samples[c * frames + f] = value;
        }
    }
    return samples;
}

CueRunner::Outcome PageCueRunner::Run(Task task, Clock::duration limit, Cut cut) {
    (void)limit, (void)cut;
    // Stays false and outlives the task, which has returned before this function does.
    const AbandonFlag abandoned{false};
    task(abandoned);
    return Outcome::Finished;
}

WebSoundPlayer::WebSoundPlayer(SoundLookup lookup, SoundOutput output)
    : CuePlayer(std::move(lookup), CueDevice{&PlayOnPage, {}, {}}, output,
                std::make_unique<PageCueRunner>()) {
    if (output == SoundOutput::Muted) {
        page::SoundOff();
    }
}

} // namespace quorby
