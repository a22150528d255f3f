/*
 * Reads the command line for drawing one screen and returns either complete options or a single
 * message. ParseRenderOptions walks the arguments from left to right, handles the flags itself and
 * sends each option that takes a value through TakesValue and ApplyValue. It stops at the first
 * mistake, and after the loop it checks that the required options were present. The client's
 * minimum size is a separate question, answered by ClientSizeProblem.
 */
#include "tools/render/RenderOptions.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/GameConstants.h"
#include "tools/render/CommandLine.h"
#include "ui/ScreenLayout.h"

namespace quorby {

const char* const RENDER_USAGE =
    R"(Usage: quorby-render --size WxH --seed N [--screen instructions|board|erased|recap]
                     [--round R --showing S --score N] [--scores S1,S2,...]
                     (--png FILE | --ops | --layout)

Draws one screen of the game at a client size, offscreen, from a fixed time value.

  --size WxH        client width and height in pixels (at least 780x540, at most 8192x8192);
                    a client larger than 1920x1200 is laid out smaller and drawn magnified, as
                    the game does on such a screen (--layout and --ops show the logical client)
  --seed N          the time value that seeds the deal
  --screen NAME     instructions (default), board, erased (the board just after a showing's
                    numbers were erased), or recap
  --round R         board and erased: the round, 1 to 20 (default 1)
  --showing S       board and erased: the showing of the round, 1 to 7 (default 1)
  --score N         board and erased: the score so far, at most 7 for each round before R;
                    recap: the score of the one game when --scores is not given (default 0)
  --scores S1,...   recap: the scores of the games played, 1 to 20 games, each 0 to 140
  --png FILE        write the pixels as a PNG image
  --ops             print the drawing operations of the screen, one a line, with the opening
                    and release of each surface ("surface open repaint", "surface open 3")
  --layout          print every rectangle of the screen layout as "name left top right bottom",
                    then the two text units and the recap row height
  --help            print this text

The game is reached by pressing the space bar, letting showings expire and clicking the prime,
as a player would; the repaint of the reached state is what is drawn.
)";

namespace {

// Limit for each side of the client, not for its area.
constexpr int kMaxSide = 8192;

// Names must match exactly, including case. Nothing is returned for others, so the caller can word
// the message.
std::optional<RenderScreen> ParseScreen(std::string_view name) {
    if (name == "instructions") {
        return RenderScreen::Instructions;
    }
    if (name == "board") {
        return RenderScreen::Board;
    }
    if (name == "erased") {
        return RenderScreen::Erased;
    }
    if (name == "recap") {
        return RenderScreen::Recap;
    }
    return std::nullopt;
}

// Applies one option with its value; a message when the value is not usable.
std::optional<std::string> ApplyValue(std::string_view name, std::string_view value, RenderOptions& options) {
    if (name == "--size") {
        // The second arm is spelled out as an optional string to give the conditional a common
        // type with nullopt.
        return ParseSize(value, kMaxSide, options.width, options.height)
                   ? std::nullopt
                   : std::optional<std::string>("--size wants WxH, e.g. 1024x742");
    }
    if (name == "--seed") {
        // The whole signed 64-bit range is accepted, negative numbers included.
        const std::optional<std::int64_t> seed = ParseNumber(value, INT64_MIN, INT64_MAX);
        if (!seed) {
            return "--seed wants a whole number";
        }
        options.seed = *seed;
        return std::nullopt;
    }
    if (name == "--screen") {
        const std::optional<RenderScreen> screen = ParseScreen(value);
        if (!screen) {
            return "--screen wants instructions, board, erased or recap";
        }
        options.screen = *screen;
        return std::nullopt;
    }
    if (name == "--round" || name == "--showing" || name == "--score") {
        // The three options share one check and differ only in their bounds: 1 to 20 for rounds, 1
        // to 7 for showings, 0 to 140 for the score. Whether the score fits the round is not
        // decided here. Round 2 with a score of 8 passes, but GameDriver::PlayToShowing refuses
        // it, since one round gives at most 7.
        const int high = name == "--round"     ? ROUNDS_PER_GAME
                         : name == "--showing" ? SHOWINGS_PER_ROUND
                                               : PERFECT_GAME_SCORE;
        const int low = name == "--score" ? 0 : 1;
        const std::optional<std::int64_t> n = ParseNumber(value, low, high);
        if (!n) {
            return std::string(name) + " wants a number from " + std::to_string(low) + " to " +
                   std::to_string(high);
        }
        (name == "--round"     ? options.round
         : name == "--showing" ? options.showing
                               : options.score) = static_cast<int>(*n);
        return std::nullopt;
    }
    if (name == "--scores") {
        return ParseScores(value, options.scores)
                   ? std::nullopt
                   : std::optional<std::string>("--scores wants 1 to 20 scores from 0 to 140, e.g. 12,140,0");
    }
    // What remains is --png, because the caller lets through only the names listed in TakesValue.
    // A name added there without a branch above would be taken for a PNG file.
    options.output = RenderOutput::Png;
    options.pngFile = std::string(value);
    return std::nullopt;
}

// Keep this list in step with the branches of ApplyValue. A name missing here is reported as
// unknown before its value is looked at.
bool TakesValue(std::string_view name) {
    return name == "--size" || name == "--seed" || name == "--screen" || name == "--round" ||
           name == "--showing" || name == "--score" || name == "--scores" || name == "--png";
}

} // namespace

ParsedOptions ParseRenderOptions(const std::vector<std::string_view>& args) {
    RenderOptions options;
    // Presence is tracked apart from the values, because a seed of 0 is valid and could not be
    // told from the default.
    bool haveSize = false;
    bool haveSeed = false;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        // Returns at once, without the checks for required options. A mistake further left on the
        // line has already ended the parse with its message.
        if (name == "--help" || name == "-h") {
            options.output = RenderOutput::Help;
            return options;
        }
        if (name == "--ops" || name == "--layout") {
            // The flag records that an output was chosen, not which one, so "--ops --ops" is
            // refused as well.
            if (haveOutput) {
                return std::string("give only one of --png, --ops and --layout");
            }
            haveOutput = true;
            options.output = name == "--ops" ? RenderOutput::Ops : RenderOutput::Layout;
            continue;
        }
        if (!TakesValue(name)) {
            return "unknown option " + std::string(name);
        }
        if (i + 1 >= args.size()) {
            return std::string(name) + " needs a value";
        }
        // Checked before the value is applied, since ApplyValue would overwrite the output chosen
        // earlier.
        if (name == "--png") {
            if (haveOutput) {
                return std::string("give only one of --png, --ops and --layout");
            }
            haveOutput = true;
        }
        haveSize = haveSize || name == "--size";
        haveSeed = haveSeed || name == "--seed";
        // The increment moves onto the value, so the loop never reads it as an option: after
        // --png, the text "--ops" is a file name.
        if (std::optional<std::string> error = ApplyValue(name, args[++i], options)) {
            return *error;
        }
    }
    if (!haveSize || !haveSeed || !haveOutput) {
        return std::string("--size, --seed and one of --png, --ops, --layout are needed (see --help)");
    }
    // An empty argument after --png still counts as an output choice, so the name needs its own
    // test.
    if (options.output == RenderOutput::Png && options.pngFile.empty()) {
        return std::string("--png wants a file name");
    }
    return options;
}

// The printed pages use this check too. Both minimum sides appear in the message, whichever of
// them was missed.
std::optional<std::string> ClientSizeProblem(int width, int height) {
    if (!IsClientTooSmall(width, height)) {
        return std::nullopt;
    }
    return "the game stops at a client size below " + std::to_string(MIN_CLIENT_WIDTH) + "x" +
           std::to_string(MIN_CLIENT_HEIGHT);
}

} // namespace quorby
