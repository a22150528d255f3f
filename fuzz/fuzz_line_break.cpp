// Breaks arbitrary text at an arbitrary width with per-character widths taken from the input, and
// checks that every character is placed once, in order, and that every break is the last one possible.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "platform/LineBreak.h"

namespace quorby {
namespace {

bool Contains(std::string_view s, char c) {
    return s.find(c) != std::string_view::npos;
}

void CheckLines(std::string_view text, int width, const RunWidth& measure,
                const std::vector<TextLine>& lines) {
    std::size_t feeds = 0;
    for (const char c : text) {
        feeds += c == '\n' ? 1 : 0;
    }
    CHECK(lines.size() >= feeds + 1);
    std::size_t next = 0; // first character not yet accounted for
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        CHECK(line.start >= next && line.start + line.length <= text.size());
        // Between lines only the dropped separators: spaces and line feeds.
        for (std::size_t k = next; k < line.start; ++k) {
            CHECK(text[k] == ' ' || text[k] == '\n');
        }
        const std::string_view drawn = text.substr(line.start, line.length);
        CHECK(!Contains(drawn, '\n'));
        CHECK(drawn.empty() || drawn.back() != ' ');
        // Only a single word may be wider than the rectangle.
        const std::size_t first = drawn.find_first_not_of(' ');
        if (first != std::string_view::npos && measure(drawn) > width) {
            CHECK(!Contains(drawn.substr(first), ' '));
        }
        next = line.start + line.length;
        if (i + 1 < lines.size()) {
            const TextLine& after = lines[i + 1];
            CHECK(after.start >= next);
            const std::string_view gap = text.substr(next, after.start - next);
            if (!Contains(gap, '\n')) {
                // A break inside a piece: the next word would have crossed the right edge.
                CHECK(!gap.empty() && after.length > 0);
                const std::string_view rest = text.substr(after.start, after.length);
                const std::size_t wordEnd = std::min(rest.find(' '), rest.size());
                CHECK(measure(text.substr(line.start, after.start + wordEnd - line.start)) > width);
            } else {
                CHECK(std::count(gap.begin(), gap.end(), '\n') == 1);
            }
        }
    }
    for (std::size_t k = next; k < text.size(); ++k) {
        CHECK(text[k] == ' ' || text[k] == '\n');
    }
}

} // namespace
} // namespace quorby

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorby::ByteReader in(data, size);
    const int width = static_cast<int>(in.Word() % 600) - 20;
    std::array<int, 8> widths{};
    for (int& w : widths) {
        w = in.Byte() % 32;
    }
    const std::size_t header = 10;
    if (size < header) {
        return 0;
    }
    // Mostly letters, spaces and line feeds, so that words and breaks are common.
    std::string text(reinterpret_cast<const char*>(data + header), size - header);
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        c = u % 5 == 0 ? ' ' : u % 17 == 0 ? '\n' : static_cast<char>(u);
    }
    const quorby::RunWidth measure = [&widths](std::string_view run) {
        int w = 0;
        for (const char c : run) {
            w += widths[static_cast<unsigned char>(c) % widths.size()];
        }
        return w;
    };
    quorby::CheckLines(text, width, measure, quorby::BreakLines(text, width, measure));
    return 0;
}
