// Whether the cues reach the audio device: tests and benchmarks turn the sound off through the
// environment.
#pragma once

#include <string_view>

namespace quorby {

enum class SoundOutput {
    Device, // the platform's default audio output
    Muted,  // nothing plays
};

// The variable that mutes the cues.
inline constexpr const char* MUTE_VARIABLE = "QUORBY_MUTE";

// Muted for any value but "" and "0"; a missing value is the device.
SoundOutput SoundOutputFromValue(const char* value);

// From QUORBY_MUTE.
SoundOutput SoundOutputFromEnvironment();

} // namespace quorby
