// The cues through the page's WebAudio: each plays to its end before the call returns, never longer
// than the cue and a second. Before the player's first key or click, where the browser refuses audio,
// or with the page's mute parameter, nothing plays and the call returns at once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Services.h"
#include "platform/WavImage.h"

namespace quorby {

// The samples of a cue as WebAudio takes them: each channel's frames in turn, from -1 to 1.
std::vector<float> PlanarSamples(const WavImage& wav);

// How long a cue may hold the game: its own length and a margin for the audio output's latency.
int CueDeadlineMs(const WavFormat& format, std::size_t dataBytes);

class WebSoundPlayer final : public SoundPlayer {
  public:
    using Lookup = std::span<const std::uint8_t> (*)(int id);
    explicit WebSoundPlayer(Lookup lookup) : m_lookup(lookup) {}

    void PlaySoundResource(int id) override;

  private:
    Lookup m_lookup;
};

} // namespace quorby
