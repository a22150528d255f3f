// What both modes of quorby-render (screens and printed pages) share on the command line: numbers, sizes,
// score lists, the error line, and the offscreen platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorby {

// Prints "quorby-render: <message>" on stderr and gives back the exit code.
int Fail(const std::string& message, int code);

// A whole decimal number within low..high, or nothing.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high);
// "WxH" with both sides within 1..high.
bool ParseSize(std::string_view text, int high, int& width, int& height);
// "S1,S2,..." with 1 to 20 scores of 0..140 each.
bool ParseScores(std::string_view text, std::vector<int>& scores);

// The offscreen platform, unless the caller's environment chose one.
void UseOffscreenUnlessChosen();

} // namespace quorby
