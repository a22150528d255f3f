// Plays the built-in "SOUND" resources with PlaySound from memory, synchronously. A cue that is missing
// or malformed plays nothing; a device that hangs holds the game no more than the cue's length plus the
// stall margin, and the window thread never waits on it beyond that.
#pragma once

#include <cstdint>
#include <span>

#include "platform/sound/CuePlayer.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

// The image of the "SOUND" resource `id` in the module; empty when there is none.
std::span<const std::uint8_t> FindSoundImage(HMODULE module, int id);

class PlaySoundPlayer final : public CuePlayer {
  public:
    explicit PlaySoundPlayer(HMODULE module, SoundOutput output = SoundOutputFromEnvironment());
};

} // namespace quorby
