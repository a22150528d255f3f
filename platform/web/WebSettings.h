// The per-user settings store in the page's local storage: one entry per key
// "<organisation>/<application>/<section>/<entry>", holding the integer's decimal text.
#pragma once

#include <string>

#include "platform/Services.h"

namespace quorby {

class WebSettings final : public Settings {
  public:
    WebSettings(std::string organisation, std::string application);

    // Empty when absent, when the storage cannot be read, or when the text is not a plain integer.
    std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) override;
    void WriteProfileInt(std::string_view section, std::string_view entry, int value) override;

    // The storage key of an entry.
    std::string KeyOf(std::string_view section, std::string_view entry) const;

  private:
    std::string m_prefix;
};

} // namespace quorby
