#include "platform/LineBreak.h"

namespace quorby {

namespace {

constexpr char kSpace = ' ';
constexpr char kLineFeed = '\n';

std::size_t SkipSpaces(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end && text[pos] == kSpace) {
        ++pos;
    }
    return pos;
}

std::size_t SkipWord(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end && text[pos] != kSpace) {
        ++pos;
    }
    return pos;
}

// Breaks the piece [begin, end), which holds no line feed, and appends its lines: each line takes
// words while the run from its start to the word's end still fits, and always takes its first word.
void BreakPiece(std::string_view text, std::size_t begin, std::size_t end, int width, const RunWidth& measure,
                std::vector<TextLine>& lines) {
    std::size_t pos = SkipSpaces(text, begin, end);
    if (pos == end) {
        lines.push_back({begin, 0});
        return;
    }
    // The indent (spaces at the start of the piece) stays part of the first line.
    std::size_t lineStart = begin;
    std::size_t lineEnd = SkipWord(text, pos, end);
    for (pos = SkipSpaces(text, lineEnd, end); pos < end; pos = SkipSpaces(text, lineEnd, end)) {
        const std::size_t wordEnd = SkipWord(text, pos, end);
        if (measure(text.substr(lineStart, wordEnd - lineStart)) > width) {
            lines.push_back({lineStart, lineEnd - lineStart});
            lineStart = pos;
        }
        lineEnd = wordEnd;
    }
    lines.push_back({lineStart, lineEnd - lineStart});
}

} // namespace

std::vector<TextLine> BreakLines(std::string_view text, int width, const RunWidth& measure) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t feed = text.find(kLineFeed, begin);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        BreakPiece(text, begin, end, width, measure, lines);
        if (feed == std::string_view::npos) {
            return lines;
        }
        begin = feed + 1;
    }
}

} // namespace quorby
