#include "platform/sound/SoundSettings.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/DecimalText.h"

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

std::chrono::milliseconds StallMarginFromValue(const char* value) {
    const std::optional<int> ms = value != nullptr ? ParseProfileInt(value) : std::nullopt;
    return ms && *ms >= 0 ? std::chrono::milliseconds{*ms} : DEFAULT_STALL_MARGIN;
}

std::chrono::milliseconds StallMarginFromEnvironment() {
    return StallMarginFromValue(std::getenv(STALL_MARGIN_VARIABLE));
}

} // namespace quorby
