// Small building blocks for the cue designs: tones with a few partials and simple envelopes, mixed into a
// buffer of samples in -1..1.
#pragma once

#include <vector>

namespace quorby::tools {

constexpr double CUE_SAMPLE_RATE = 22050.0;

struct Tone {
    double start = 0;        // seconds
    double frequency = 0;    // Hz of the fundamental
    double amplitude = 0;    // peak of the fundamental
    double attack = 0.004;   // seconds of linear rise
    double decay = 0.2;      // seconds for the level to fall by 1/e after the attack
    double partials[4] = {}; // relative amplitudes of harmonics 2..5
    double glide = 0;        // fractional change of frequency per second (negative falls)
};

// Adds the tone into the buffer from its start to the buffer's end.
void AddTone(std::vector<double>& buffer, const Tone& tone);

// Scales the buffer so that its largest magnitude is peak.
void Normalise(std::vector<double>& buffer, double peak);

// Fades the last seconds linearly to silence, so the cue ends without a click.
void FadeOut(std::vector<double>& buffer, double seconds);

} // namespace quorby::tools
