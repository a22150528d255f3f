// The three cues of the game, each a short design of its own, as samples in -1..1 at CUE_SAMPLE_RATE.
#pragma once

#include <cstddef>
#include <vector>

namespace quorby::tools {

// A low, soft double buzz that falls a little: a non-prime was clicked.
std::vector<double> WrongBuzz(std::size_t samples);

// Two bell-like strikes, a fifth apart: a round begins.
std::vector<double> RoundChime(std::size_t samples);

// A rising major arpeggio whose last note rings on: the prime was clicked.
std::vector<double> RightArpeggio(std::size_t samples);

} // namespace quorby::tools
