/*
 * Turns command-line text into checked values for both modes of the program. Sizes and score lists
 * are cut at their separators and each piece goes through ParseNumber, so one function decides
 * what counts as a number. Failures come back as return values, and the caller words the message.
 */
#include "tools/render/CommandLine.h"

#include <QByteArray>
#include <QtGlobal>
#include <charconv>
#include <iostream>

#include "core/GameConstants.h"

namespace quorby {

int Fail(const std::string& message, int code) {
    std::cerr << "quorby-render: " << message << '\n';
    return code;
}

std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end test refuses trailing text such as "12x", and ec catches values too large for 64
    // bits.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool ParseSize(std::string_view text, int high, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // The cut is at the first 'x', so "10x20x3" leaves "20x3" for the height and fails. The
    // outputs stay untouched unless both sides pass.
    const auto w = ParseNumber(text.substr(0, x), 1, high);
    const auto h = ParseNumber(text.substr(x + 1), 1, high);
    if (!w || !h) {
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool ParseScores(std::string_view text, std::vector<int>& scores) {
    scores.clear();
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma the whole rest is taken. "7," leaves an empty last piece, which is
        // refused.
        const auto s = ParseNumber(text.substr(0, comma), 0, PERFECT_GAME_SCORE);
        if (!s) {
            return false;
        }
        scores.push_back(static_cast<int>(*s));
        if (comma == std::string_view::npos) {
            return static_cast<int>(scores.size()) <= MAX_GAMES;
        }
        text.remove_prefix(comma + 1);
    }
}

void UseOffscreenUnlessChosen() {
    // Qt reads this variable when the application object is built, so the call must come before
    // that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

} // namespace quorby
