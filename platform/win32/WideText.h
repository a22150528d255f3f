// The game's texts are Latin-1 bytes; Windows' wide calls take UTF-16, where Latin-1 maps one to one.
#pragma once

#include <string>
#include <string_view>

namespace quorby {

inline std::wstring WideFromLatin1(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

// Back to bytes; characters beyond Latin-1 become '?'.
inline std::string Latin1FromWide(std::wstring_view wide) {
    std::string text;
    text.reserve(wide.size());
    for (wchar_t c : wide) {
        text.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return text;
}

} // namespace quorby
