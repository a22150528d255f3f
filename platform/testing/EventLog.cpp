/*
 * Queries over one ordered list of text lines, plus the quoting and hex helpers that recording
 * classes use when building lines. Each query returns copies, so results survive later changes to
 * the log.
 */
#include "platform/testing/EventLog.h"

#include <cstdio>

namespace quorby {

namespace {
bool StartsWith(std::string_view line, std::string_view prefix) {
    // substr clamps its count, so a line shorter than the prefix compares unequal; an empty prefix
    // matches everything.
    return line.substr(0, prefix.size()) == prefix;
}
} // namespace

std::vector<std::string> EventLog::WithPrefix(std::string_view prefix) const {
    return WithAnyPrefix({prefix});
}

std::vector<std::string> EventLog::WithAnyPrefix(const std::vector<std::string_view>& prefixes) const {
    std::vector<std::string> out;
    for (const std::string& line : m_lines) {
        for (std::string_view prefix : prefixes) {
            if (StartsWith(line, prefix)) {
                out.push_back(line);
                // Without the break, a line matching both "timer" and "timer set" would be
                // returned twice.
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> EventLog::Since(std::size_t from) const {
    if (from >= m_lines.size()) {
        return {};
    }
    return {m_lines.begin() + static_cast<std::ptrdiff_t>(from), m_lines.end()};
}

std::string EventLog::Joined() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        out += '\n';
    }
    return out;
}

std::string QuoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            // Escaping the backslash too keeps a literal \n in the text distinct from a line feed.
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string FormatHex8(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", value);
    return buf;
}

} // namespace quorby
