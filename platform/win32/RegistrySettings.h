// The per-user settings in the registry: HKEY_CURRENT_USER\Software\<key>\<application>\<section>, each
// entry a DWORD value. A value of another type or size reads as absent.
#pragma once

#include <string>

#include "platform/Services.h"

namespace quorby {

class RegistrySettings final : public Settings {
  public:
    RegistrySettings(std::string key, std::string appName);

    std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) override;
    void WriteProfileInt(std::string_view section, std::string_view entry, int value) override;

    // The key of a section below HKEY_CURRENT_USER.
    std::wstring SectionKey(std::string_view section) const;

  private:
    std::string m_key;
    std::string m_appName;
};

} // namespace quorby
