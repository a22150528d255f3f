// An icon image as the page draws it: 8-bit RGBA rows, transparent where the mask says so.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framework/Resources.h"

namespace quorby {

std::vector<std::uint8_t> IconRgba(const IconImage& image);

} // namespace quorby
