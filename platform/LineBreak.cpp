#include "platform/LineBreak.h"

#include <algorithm>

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

struct Word {
    std::size_t start;
    std::size_t end;
};

// Breaks the piece [begin, end), which holds no line feed, and appends its lines. Measuring a run costs
// a shaping of it, so the words a line holds are searched for rather than added one by one: from the
// previous line's count (lines of a text hold about as many), galloping then halving. Runs grow
// wider as words are added, so the line found is the one adding words one by one would give.
void BreakPiece(std::string_view text, std::size_t begin, std::size_t end, int width, const RunWidth& measure,
                std::size_t& guess, std::vector<TextLine>& lines) {
    std::vector<Word> words;
    for (std::size_t pos = SkipSpaces(text, begin, end); pos < end;) {
        const std::size_t wordEnd = SkipWord(text, pos, end);
        words.push_back({pos, wordEnd});
        pos = SkipSpaces(text, wordEnd, end);
    }
    if (words.empty()) {
        lines.push_back({begin, 0});
        return;
    }
    // The indent (spaces at the start of the piece) stays part of the first line.
    std::size_t lineStart = begin;
    std::size_t first = 0;
    while (first < words.size()) {
        const std::size_t left = words.size() - first;
        // Whether the line's first `count` words fit; the first word always stays, however wide, so that
        // every line takes at least one word.
        const auto fits = [&](std::size_t count) {
            return count <= 1 ||
                   measure(text.substr(lineStart, words[first + count - 1].end - lineStart)) <= width;
        };
        // lo words fit and hi do not (hi == left + 1: all of them fit).
        std::size_t lo = std::min(guess, left);
        std::size_t hi = left + 1;
        if (fits(lo)) {
            for (std::size_t step = 1; lo + step < hi; step *= 2) {
                if (!fits(lo + step)) {
                    hi = lo + step;
                    break;
                }
                lo += step;
            }
        } else {
            hi = lo;
            for (std::size_t step = 1;; step *= 2) {
                const std::size_t down = hi > step ? hi - step : 1;
                if (fits(down)) {
                    lo = down;
                    break;
                }
                hi = down;
            }
        }
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        lines.push_back({lineStart, words[first + lo - 1].end - lineStart});
        first += lo;
        if (first < words.size()) {
            guess = lo; // a full line; a paragraph's last one says little
            lineStart = words[first].start;
        }
    }
}

} // namespace

std::vector<TextLine> BreakLines(std::string_view text, int width, const RunWidth& measure) {
    std::vector<TextLine> lines;
    std::size_t guess = 1; // words of the last full line
    std::size_t begin = 0;
    for (;;) {
        const std::size_t feed = text.find(kLineFeed, begin);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        BreakPiece(text, begin, end, width, measure, guess, lines);
        if (feed == std::string_view::npos) {
            return lines;
        }
        begin = feed + 1;
    }
}

} // namespace quorby
