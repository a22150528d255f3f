/*
 * Reads two test settings from the address; an unset parameter gives the default, while an empty
 * one still reaches the parser.
 */
#include "platform/web/PageParameters.h"

#include <string>

#include "platform/web/PageCalls.h"

namespace quorby {

TestTime TestTimeFromPage() {
    const auto value = page::UrlParameter(TIME_PARAMETER);
    return value ? TestTimeFromText(*value, "?" + std::string(TIME_PARAMETER)) : TestTime{};
}

SoundOutput SoundOutputFromPage() {
    const auto value = page::UrlParameter(MUTE_PARAMETER);
    return value ? SoundOutputFromText(*value) : SoundOutput::Device;
}

} // namespace quorby
