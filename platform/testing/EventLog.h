// One ordered log shared by every recording double, so that tests can assert how cues, timer calls,
// drawing and message boxes interleave.
//
// Line formats written by the doubles in this folder:
//   timer set <id> <ms>            timer set <id> <ms> failed            timer kill <id>
//   sound <id>
//   messagebox "<text>" "<caption>" 0x<type as %02X>     appmessagebox "<text>"     exit <code>
//   caption "<text>"
//   surface open <n>               surface release <n>                   draw <surface op line>
//   settings get <section> <entry>  settings write <section> <entry> <value>
//   srand <seed>                   rand (only when the random double is told to log draws)
// Layers above add their own lines (for example "screen ..." from a fake of the game screens).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorby {

class EventLog {
  public:
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    std::size_t Size() const { return m_lines.size(); }
    void Clear() { m_lines.clear(); }

    // The lines that begin with the prefix, in order.
    std::vector<std::string> WithPrefix(std::string_view prefix) const;
    // The lines that begin with any of the prefixes, in order.
    std::vector<std::string> WithAnyPrefix(const std::vector<std::string_view>& prefixes) const;
    // The lines from index `from` on.
    std::vector<std::string> Since(std::size_t from) const;
    // All lines, one a line, for failure messages.
    std::string Joined() const;

  private:
    std::vector<std::string> m_lines;
};

// The text in double quotes, with a line feed written as \n and '"' and '\' escaped.
std::string QuoteText(std::string_view text);
// A colour or other 32-bit value as 0x%08X.
std::string FormatHex8(unsigned value);

} // namespace quorby
