// The icon resource as a Windows .ico file: each image a 4-bit bitmap with its 16-colour palette and a
// 1-bit transparency mask, rows from the bottom.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/framework/Resources.h"

namespace quorby::tools {

std::vector<std::uint8_t> BuildIconFile(std::span<const IconImage> images);

} // namespace quorby::tools
