// The fixed table of 140 number texts: group 0 holds primes, groups 1 to 6 non-primes, 20 each, ascending.
#pragma once

#include <array>
#include <string_view>

#include "core/GameConstants.h"

namespace quorby {

using NumberGroup = std::array<std::string_view, GROUP_SIZE>;
extern const std::array<NumberGroup, NUMBER_GROUPS> NumberTable;

} // namespace quorby
