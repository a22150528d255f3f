/*
 * Tones are summed into a shared buffer, so several calls of AddTone make a chord or a sequence.
 * The sums may leave -1..1 until Normalise scales them.
 */
#include "tools/wavgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorby::tools {

void AddTone(std::vector<double>& buffer, const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * CUE_SAMPLE_RATE));
    double phase = 0; // in cycles of the fundamental
    for (std::size_t i = first; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i - first) / CUE_SAMPLE_RATE;
        // The level rises to 1 at the end of the attack, then decays exponentially from there.
        const double level = t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / tone.decay);
        double sample = std::sin(2 * std::numbers::pi * phase);
        for (int h = 0; h < 4; ++h) {
            sample += tone.partials[h] * std::sin(2 * std::numbers::pi * phase * (h + 2));
        }
        buffer[i] += tone.amplitude * level * sample;
        // Phase is accumulated step by step, so a gliding frequency bends the wave without jumps.
        phase += tone.frequency * (1 + tone.glide * t) / CUE_SAMPLE_RATE;
    }
}

void Normalise(std::vector<double>& buffer, double peak) {
    double largest = 0;
    for (double s : buffer) {
        largest = std::max(largest, std::abs(s));
    }
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (largest > 0) {
        for (double& s : buffer) {
            s *= peak / largest;
        }
    }
}

void FadeOut(std::vector<double>& buffer, double seconds) {
    const auto n = std::min(buffer.size(), static_cast<std::size_t>(seconds * CUE_SAMPLE_RATE));
    for (std::size_t k = 0; k < n; ++k) {
        // The last sample (k = 0) becomes exactly zero.
        buffer[buffer.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(n);
    }
}

} // namespace quorby::tools
