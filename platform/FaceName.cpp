/*
 * Takes style words off the end of a face name, last word first, and joins the rest with single
 * spaces as the family. Leading, trailing and repeated spaces therefore vanish.
 */
#include "platform/FaceName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quorby {

namespace {

std::string Lower(std::string_view word) {
    std::string lower(word);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

} // namespace

FaceStyle SplitFaceStyle(std::string_view face) {
    std::vector<std::string_view> words = Words(face);
    FaceStyle result;
    while (words.size() > 1) {
        const std::string last = Lower(words.back());
        if (last == "bold") {
            result.bold = true;
        } else if (last == "italic" || last == "oblique") {
            result.italic = true;
        } else if (last != "regular") {
            // A style word further left stays: "Bold Arial Italic" gives family "Bold Arial",
            // italic only.
            break;
        }
        words.pop_back();
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        result.family += (i > 0 ? " " : "") + std::string(words[i]);
    }
    return result;
}

} // namespace quorby
