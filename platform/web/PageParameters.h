// The desktop's test settings as parameters of the page's address: ?time=N as QUORBY_TEST_TIME and
// ?mute= as QUORBY_MUTE, read under the same rules. The page itself reads none of them.
#pragma once

#include <string_view>

#include "platform/framework/TestTime.h"
#include "platform/sound/SoundSettings.h"

namespace quorby {

inline constexpr std::string_view TIME_PARAMETER = "time";
inline constexpr std::string_view MUTE_PARAMETER = "mute";

// The complaint about a value that is no time names the parameter as the address has it.
TestTime TestTimeFromPage();
SoundOutput SoundOutputFromPage();

} // namespace quorby
