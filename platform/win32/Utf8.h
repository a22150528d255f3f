// Paths and the framework's texts are UTF-8 in the shared code; Windows' wide calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quorby {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view wide);

} // namespace quorby
