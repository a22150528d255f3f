// The per-user settings store on QSettings: an INI file under the organisation's folder of the user's
// configuration directory. A store whose file cannot be read, or is not a regular file, is never
// written, so it is not damaged.
#pragma once

#include <QSettings>
#include <memory>
#include <string>

#include "platform/Services.h"

namespace quorby {

class QtSettingsStore final : public Settings {
  public:
    QtSettingsStore(const std::string& organisation, const std::string& application);

    // Empty when absent, when the file is unreadable or not a regular file, or when the text is not a
    // plain decimal integer.
    std::optional<int> GetProfileInt(std::string_view section, std::string_view entry) override;
    // Writes at once; does nothing to a file that could not be read or is not a regular file.
    void WriteProfileInt(std::string_view section, std::string_view entry, int value) override;

  private:
    QString m_path;
    std::unique_ptr<QSettings> m_settings; // none when the file is not one the store may use
};

} // namespace quorby
