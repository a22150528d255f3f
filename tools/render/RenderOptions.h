// The command line of quorby-render: which screen to draw, at which client size, from which seed, and
// what to write out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorby {

enum class RenderScreen { Instructions, Board, Erased, Recap };
enum class RenderOutput { Png, Ops, Layout, Help };

struct RenderOptions {
    int width = 0;
    int height = 0;
    std::int64_t seed = 0;
    RenderScreen screen = RenderScreen::Instructions;
    int round = 1;   // counts from 1
    int showing = 1; // counts from 1
    int score = 0;
    std::vector<int> scores; // the recap's game scores; empty: one game of `score`
    RenderOutput output = RenderOutput::Help;
    std::string pngFile;
};

// The options, or a message saying what is wrong with the command line.
using ParsedOptions = std::variant<RenderOptions, std::string>;

ParsedOptions ParseRenderOptions(const std::vector<std::string_view>& args);

extern const char* const RENDER_USAGE;

// Why the game could not be drawn at this client size (it stops below its minimum), or nothing.
std::optional<std::string> ClientSizeProblem(int width, int height);

} // namespace quorby
