// A settings double held in memory. An entry can be stored as raw text, so that a corrupt value (one
// that holds no usable integer) can be set up.
#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"

namespace quorby {

class MemorySettings : public Settings {
  public:
    explicit MemorySettings(EventLog& log) : m_log(log) {}

    std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) override;
    void WriteProfileInt(std::string_view section, std::string_view entry, int value) override;

    void SetRaw(std::string_view section, std::string_view entry, std::string text);
    // The stored text, empty when the entry is absent.
    std::optional<std::string> Raw(std::string_view section, std::string_view entry) const;
    int WriteCount() const { return m_writes; }

  private:
    using Key = std::pair<std::string, std::string>;

    EventLog& m_log;
    std::map<Key, std::string> m_values;
    int m_writes = 0;
};

} // namespace quorby
