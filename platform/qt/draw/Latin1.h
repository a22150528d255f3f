// The game's texts are 8-bit Latin-1; Qt wants QString.
#pragma once

#include <QString>
#include <string_view>

namespace quorby {

inline QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quorby
