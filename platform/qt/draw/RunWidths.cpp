/*
 * Turns a text's word widths into running totals, so that the width of a run is a single
 * subtraction. The constructor walks the text once, measuring a space and each distinct word, and
 * Of takes the total at the run's start from the total at its end. The text is held as a view and
 * runs are found by address, so its characters must outlive the object and a run must point into
 * them, not into a copy.
 */
#include "platform/qt/draw/RunWidths.h"

#include <string>
#include <unordered_map>

namespace quorby {

namespace {

constexpr char kSpace = ' ';

// Control characters draw as nothing, as on a single line.
bool IsShown(char ch) {
    return static_cast<unsigned char>(ch) >= 0x20;
}

bool IsBreak(char ch) {
    return ch == kSpace || !IsShown(ch);
}

} // namespace

RunWidths::RunWidths(std::string_view text, const std::function<int(std::string_view)>& measure)
    : m_text(text) {
    const int space = measure(" ");
    std::unordered_map<std::string_view, int> words; // a paragraph says "the" many times
    m_before.assign(text.size() + 1, 0);
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBreak(text[i])) {
            m_before[i + 1] = m_before[i] + (text[i] == kSpace ? space : 0);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsBreak(text[end])) {
            ++end;
        }
        // Inside a word the figures stay at the word's start: only whole words are measured.
        for (std::size_t k = i + 1; k < end; ++k) {
            m_before[k] = m_before[i];
        }
        const std::string_view word = text.substr(i, end - i);
        auto [it, added] = words.try_emplace(word, 0);
        if (added) {
            it->second = measure(word);
        }
        m_before[end] = m_before[i] + it->second;
        i = end;
    }
}

std::optional<int> RunWidths::Of(std::string_view run) const {
    if (run.data() < m_text.data() || run.data() + run.size() > m_text.data() + m_text.size()) {
        return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(run.data() - m_text.data());
    const std::size_t end = start + run.size();
    // With "ab" 10 wide, a space 4 and "cd" 12, the totals for "ab cd" are 0, 0, 10, 14, 14, 26.
    // The run "cd" gives 26 - 14 = 12; "b" starts inside a word, so it gets nullopt.
    const bool startsWhole = start == 0 || IsBreak(m_text[start - 1]) || IsBreak(m_text[start]);
    const bool endsWhole =
        end == m_text.size() || IsBreak(m_text[end]) || (end > 0 && IsBreak(m_text[end - 1]));
    if (!startsWhole || !endsWhole) {
        return std::nullopt;
    }
    return m_before[end] - m_before[start];
}

} // namespace quorby
