/*
 * Turns two environment variables into the mute choice and the stall margin, each with a default
 * for when its variable is unset.
 */
#include "platform/sound/SoundSettings.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/DecimalText.h"

namespace quorby {

SoundOutput SoundOutputFromText(std::string_view value) {
    return value.empty() || value == "0" ? SoundOutput::Device : SoundOutput::Muted;
}

SoundOutput SoundOutputFromValue(const char* value) {
    return value == nullptr ? SoundOutput::Device : SoundOutputFromText(value);
}

SoundOutput SoundOutputFromEnvironment() {
    return SoundOutputFromValue(std::getenv(MUTE_VARIABLE));
}

std::chrono::milliseconds StallMarginFromValue(const char* value) {
    const std::optional<int> ms = value != nullptr ? ParseProfileInt(value) : std::nullopt;
    // A parsed -5 fails the range test and gives the default 1000 ms, while a parsed 0 stands and
    // adds no margin.
    return ms && *ms >= 0 ? std::chrono::milliseconds{*ms} : DEFAULT_STALL_MARGIN;
}

std::chrono::milliseconds StallMarginFromEnvironment() {
    return StallMarginFromValue(std::getenv(STALL_MARGIN_VARIABLE));
}

} // namespace quorby
