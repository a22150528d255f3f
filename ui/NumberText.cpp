#include "ui/NumberText.h"

#include <cstdio>

namespace quorby {

std::string NumberText(int value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%i", value);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

} // namespace quorby
