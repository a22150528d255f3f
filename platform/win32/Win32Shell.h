// Modal message boxes owned by the main window, and the end of the process.
#pragma once

#include <string>

#include "platform/win32/Win32Api.h"

namespace quorby {

class Win32Shell final : public Shell {
  public:
    explicit Win32Shell(std::string appName) : m_appName(std::move(appName)) {}
    void SetOwner(HWND owner) { m_owner = owner; }
    HWND Owner() const { return m_owner; }

    // The game's texts are Latin-1.
    void MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    void AppMessageBox(std::string_view text) override;
    void Exit(int code) override;
    // A warning with the application's name as caption; the text is UTF-8 (the framework's).
    void Warn(std::string_view utf8Text) override;
    // A Yes/No question with the application's name as caption; true for Yes.
    bool AskYesNo(std::string_view utf8Text);

  private:
    std::string m_appName;
    HWND m_owner = nullptr;
};

} // namespace quorby
