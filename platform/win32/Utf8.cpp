/*
 * Converts text between UTF-8 and UTF-16 with two calls each way: the first, given no buffer,
 * returns the length needed, and the second fills a string of that size.
 */
#include "platform/win32/Utf8.h"

#include "platform/win32/Win32Api.h"

namespace quorby {

std::wstring WideFromUtf8(std::string_view text) {
    // The API treats a length of zero as an error, so empty text is answered before it.
    if (text.empty()) {
        return {};
    }
    // With the length passed in, no terminator is counted: the two bytes of "é" give n = 1.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr,
                          nullptr);
    return text;
}

} // namespace quorby
