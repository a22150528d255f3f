/*
 * Searches the cue table from the start, so the first entry with a matching id wins.
 */
#include "app/Resources/SoundResources.h"

namespace quorby {

std::span<const std::uint8_t> FindSoundResource(int id) {
    for (const SoundResource& resource : SoundResourceTable()) {
        if (resource.id == id) {
            return resource.image;
        }
    }
    return {};
}

} // namespace quorby
