// Plays the built-in sound cues through ALSA's default device, synchronously: PlaySoundResource returns
// when the sound has ended. Without a device, or for a malformed image, nothing plays and nothing is
// printed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/Services.h"

namespace quorby {

// The WAVE image of a cue by its resource id; empty when there is none.
using SoundLookup = std::function<std::span<const std::uint8_t>(int id)>;

enum class SoundOutput {
    Device, // the default ALSA device
    Muted,  // nothing plays (tests and benchmarks)
};

// Muted when the environment variable QUORBY_MUTE is set to anything but "" or "0".
SoundOutput SoundOutputFromEnvironment();

// Plays one WAVE image through the default device and returns when it has ended.
void PlayWavImage(std::span<const std::uint8_t> image);

class AlsaSoundPlayer final : public SoundPlayer {
  public:
    explicit AlsaSoundPlayer(SoundLookup lookup, SoundOutput output = SoundOutputFromEnvironment());

    void PlaySoundResource(int id) override;

  private:
    SoundLookup m_lookup;
    SoundOutput m_output;
};

} // namespace quorby
