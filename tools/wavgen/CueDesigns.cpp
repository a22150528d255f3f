/*
 * Each cue starts as a silent buffer of the requested length, gets its tones mixed in by AddTone
 * and leaves through Finish. The tones overlap, because each one rings on to the end of the
 * buffer.
 */
#include "tools/wavgen/CueDesigns.h"

#include "tools/wavgen/Synth.h"

namespace quorby::tools {

namespace {

constexpr double PEAK = 0.8;
constexpr double FADE_SECONDS = 0.03;

// Scaling comes first and the fade only lowers samples, so none exceeds PEAK. The amplitudes in
// the designs therefore set only the balance between tones, not the final loudness.
std::vector<double> Finish(std::vector<double> buffer) {
    Normalise(buffer, PEAK);
    FadeOut(buffer, FADE_SECONDS);
    return buffer;
}

} // namespace

std::vector<double> WrongBuzz(std::size_t samples) {
    std::vector<double> buffer(samples);
    // Two tones a few hertz apart beat against each other; the falling pitch reads as "no".
    for (double frequency : {196.0, 201.0}) {
        Tone t;
        t.frequency = frequency;
        t.amplitude = 0.5;
        t.attack = 0.008;
        t.decay = 0.16;
        t.partials[0] = 0.5;
        t.partials[1] = 0.33;
        t.partials[2] = 0.2;
        t.partials[3] = 0.12;
        // After half a second the factor is 1 - 0.6 * 0.5 = 0.7, so 196 Hz has fallen to about 137
        // Hz.
        t.glide = -0.6;
        AddTone(buffer, t);
    }
    return Finish(std::move(buffer));
}

std::vector<double> RoundChime(std::size_t samples) {
    std::vector<double> buffer(samples);
    const double strikes[][2] = {{0.0, 880.0}, {0.16, 1318.5}}; // A5, then E6
    for (const auto& [start, frequency] : strikes) {
        Tone t;
        // The second strike begins at sample 0.16 * 22050 = 3528; a buffer no longer than that
        // holds only the first.
        t.start = start;
        t.frequency = frequency;
        t.amplitude = 0.6;
        t.attack = 0.003;
        t.decay = 0.2;
        t.partials[0] = 0.25;
        t.partials[1] = 0.08;
        AddTone(buffer, t);
    }
    return Finish(std::move(buffer));
}

std::vector<double> RightArpeggio(std::size_t samples) {
    std::vector<double> buffer(samples);
    const double notes[] = {523.25, 659.26, 783.99, 1046.5}; // C5 E5 G5 C6
    for (int n = 0; n < 4; ++n) {
        Tone t;
        // The notes start at 0, 0.085, 0.17 and 0.255 seconds.
        t.start = 0.085 * n;
        t.frequency = notes[n];
        t.amplitude = 0.5;
        t.attack = 0.004;
        t.decay = n == 3 ? 0.18 : 0.09;
        t.partials[0] = 0.3;
        t.partials[1] = 0.12;
        AddTone(buffer, t);
    }
    return Finish(std::move(buffer));
}

} // namespace quorby::tools
