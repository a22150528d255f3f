// The cues' settings from the environment: tests and benchmarks turn the sound off, and tests that run
// many games at once on a loaded machine give a slow device longer before a cue is given up on.
#pragma once

#include <chrono>
#include <string_view>

namespace quorby {

enum class SoundOutput {
    Device, // the platform's default audio output
    Muted,  // nothing plays
};

// The variable that mutes the cues.
inline constexpr const char* MUTE_VARIABLE = "QUORBY_MUTE";
// The variable that sets the stall margin, in milliseconds.
inline constexpr const char* STALL_MARGIN_VARIABLE = "QUORBY_STALL_MARGIN_MS";

// How much longer than its own length a cue may hold the game: room for a working device's latency and
// start-up, short enough that a stalled one is hardly felt.
inline constexpr std::chrono::milliseconds DEFAULT_STALL_MARGIN{1000};

// Muted for any set value but "" and "0".
SoundOutput SoundOutputFromText(std::string_view value);

// The variable's value; null when it is unset, which is the device.
SoundOutput SoundOutputFromValue(const char* value);

// From QUORBY_MUTE.
SoundOutput SoundOutputFromEnvironment();

// A whole number of milliseconds from 0 up; anything else, or none, is the default margin.
std::chrono::milliseconds StallMarginFromValue(const char* value);

// From QUORBY_STALL_MARGIN_MS.
std::chrono::milliseconds StallMarginFromEnvironment();

} // namespace quorby
