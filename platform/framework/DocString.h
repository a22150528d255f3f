// The document string of a template, read part by part, and the frame title the framework writes from
// it and the document's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorby {

// Parts of the document string.
constexpr int DOC_WINDOW_TITLE = 0;
constexpr int DOC_NAME = 1;
constexpr int DOC_FILTER_NAME = 3;
constexpr int DOC_FILTER_EXT = 4;

// Part `index` of the '\n'-separated string; empty when it has fewer parts.
std::string_view DocStringPart(std::string_view docString, int index);

// The application's title, a spaced hyphen and the document's name; the other way round for a frame
// style that asks for the document first; the application's title alone for one that adds nothing.
std::string FrameTitleText(std::uint32_t frameStyle, std::string_view appTitle, std::string_view docName);

// The text with %1 and %2 replaced by the arguments.
std::string FormatText(std::string_view text, std::string_view arg1, std::string_view arg2 = {});

} // namespace quorby
