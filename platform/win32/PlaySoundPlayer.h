// Plays the built-in "SOUND" resources with PlaySound from memory, synchronously. A cue that is missing
// or malformed plays nothing; a device that hangs is given the cue's length plus a margin, then the cue
// is stopped, so a cue never blocks the game for longer than that.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "platform/win32/Win32Api.h"

namespace quorby {

// The image of the "SOUND" resource `id` in the module; empty when there is none.
std::span<const std::uint8_t> FindSoundImage(HMODULE module, int id);

// The time the cue's samples take to play; zero for a malformed image.
std::chrono::milliseconds CueLength(std::span<const std::uint8_t> image);

class PlaySoundPlayer final : public SoundPlayer {
  public:
    static constexpr std::chrono::milliseconds DEFAULT_MARGIN{1000};

    // muted: nothing plays (QUORBY_MUTE set to anything but "" or "0").
    explicit PlaySoundPlayer(HMODULE module, std::chrono::milliseconds margin = DEFAULT_MARGIN);

    void PlaySoundResource(int id) override;

  private:
    HMODULE m_module;
    std::chrono::milliseconds m_margin;
    bool m_muted;
};

} // namespace quorby
