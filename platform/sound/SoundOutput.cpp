/*
 * Decides from one environment variable whether cues play; null is handled first because a
 * string_view cannot be built from it.
 */
#include "platform/sound/SoundOutput.h"

#include <cstdlib>

namespace quorby {

SoundOutput SoundOutputFromValue(const char* value) {
    if (value == nullptr) {
        return SoundOutput::Device;
    }
    const std::string_view text(value);
    return text.empty() || text == "0" ? SoundOutput::Device : SoundOutput::Muted;
}

SoundOutput SoundOutputFromEnvironment() {
    return SoundOutputFromValue(std::getenv(MUTE_VARIABLE));
}

} // namespace quorby
