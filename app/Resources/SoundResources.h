// The built-in "SOUND" resources: each cue is a complete RIFF WAVE image compiled into the program.
#pragma once

#include <cstdint>
#include <span>

namespace quorby {

struct SoundResource {
    int id = 0;
    std::span<const std::uint8_t> image;
};

// Every built-in cue (generated at build time).
std::span<const SoundResource> SoundResourceTable();

// The image of the cue with this id, in place; empty for an id that has none.
std::span<const std::uint8_t> FindSoundResource(int id);

} // namespace quorby
