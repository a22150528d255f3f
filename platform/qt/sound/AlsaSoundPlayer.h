// Plays the built-in sound cues through ALSA's default device: PlaySoundResource returns when the sound
// has ended, but a device that stalls holds the game no more than a second beyond the cue's length.
// Without a device, or for a malformed image, nothing plays and nothing is printed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/Services.h"
#include "platform/qt/sound/DeadlineWorker.h"

namespace quorby {

// The WAVE image of a cue by its resource id; empty when there is none. The image must last as long as
// the program: a cue given up on may still be playing from it.
using SoundLookup = std::function<std::span<const std::uint8_t>(int id)>;

enum class SoundOutput {
    Device, // the default ALSA device
    Muted,  // nothing plays (tests and benchmarks)
};

// Muted when the environment variable QUORBY_MUTE is set to anything but "" or "0".
SoundOutput SoundOutputFromEnvironment();

// Plays one WAVE image through the default device on the calling thread and returns when it has ended,
// with no time limit.
void PlayWavImage(std::span<const std::uint8_t> image);

class AlsaSoundPlayer final : public SoundPlayer {
  public:
    explicit AlsaSoundPlayer(SoundLookup lookup, SoundOutput output = SoundOutputFromEnvironment());

    // Playback runs on a thread of its own that the caller waits for until the cue's length plus a
    // margin. A cue still stuck in the device then is given up on, and the cues after it play nothing
    // until it has come out.
    void PlaySoundResource(int id) override;

    // True while a cue that was given up on is still inside the device.
    bool Stalled() const;

  private:
    SoundLookup m_lookup;
    SoundOutput m_output;
    DeadlineWorker m_worker;
};

} // namespace quorby
