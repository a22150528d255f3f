/*
 * Stores settings as text under a section and entry pair, and parses them to integers only on
 * reading. Reads and writes through the settings interface are logged.
 */
#include "platform/testing/MemorySettings.h"

namespace quorby {

std::optional<int> MemorySettings::GetProfileInt(std::string_view section, std::string_view entry) {
    m_log.Add("settings get " + std::string(section) + " " + std::string(entry));
    std::optional<std::string> raw = Raw(section, entry);
    if (!raw) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = raw->data();
    const char* last = first + raw->size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be a number: "12x" stops at the x, " 7" and "+7" fail because from_chars
    // skips neither, and an overflowing value sets ec.
    if (ec != std::errc() || end != last || raw->empty()) {
        return std::nullopt;
    }
    return value;
}

void MemorySettings::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    ++m_writes;
    m_values[{std::string(section), std::string(entry)}] = std::to_string(value);
    m_log.Add("settings write " + std::string(section) + " " + std::string(entry) + " " +
              std::to_string(value));
}

// Neither logged nor counted as a write, so test setup does not show up in what is asserted.
void MemorySettings::SetRaw(std::string_view section, std::string_view entry, std::string text) {
    m_values[{std::string(section), std::string(entry)}] = std::move(text);
}

std::optional<std::string> MemorySettings::Raw(std::string_view section, std::string_view entry) const {
    auto it = m_values.find({std::string(section), std::string(entry)});
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace quorby
