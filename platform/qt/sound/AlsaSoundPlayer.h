// Plays the built-in sound cues through ALSA's default device: PlaySoundResource returns when the sound
// has ended, but a device that stalls holds the game no more than the stall margin beyond the cue's
// length. Without a device or alsa-lib, or for a malformed image, nothing plays and nothing is printed.
// alsa-lib is loaded with the first cue that goes to the device.
#pragma once

#include <cstdint>
#include <span>

#include "platform/sound/CuePlayer.h"

namespace quorby {

// Plays one WAVE image through the default device on the calling thread and returns when it has ended,
// with no time limit.
void PlayWavImage(std::span<const std::uint8_t> image);

class AlsaSoundPlayer final : public CuePlayer {
  public:
    explicit AlsaSoundPlayer(SoundLookup lookup, SoundOutput output = SoundOutputFromEnvironment());
};

} // namespace quorby
