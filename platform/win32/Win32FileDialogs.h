// The document commands' dialogs on Windows: the common Open and Save As dialogs, and message boxes.
#pragma once

#include <string>

#include "platform/framework/DocumentServices.h"
#include "platform/win32/Win32Shell.h"

namespace quorby {

class Win32FileDialogs final : public DocumentDialogs {
  public:
    explicit Win32FileDialogs(Win32Shell& shell);
    // The filter as the dialogs take it: pairs of a name and a pattern.
    void SetFilter(std::string_view name, std::string_view extension);

    std::optional<std::string> GetOpenFileName() override;
    std::optional<std::string> GetSaveFileName(const std::string& proposed) override;
    bool AskYesNo(std::string_view text) override;
    void Warn(std::string_view text) override;

  private:
    std::optional<std::string> Run(bool save, const std::string& proposed);

    Win32Shell& m_shell;
    std::wstring m_filter; // '\0'-separated, ending in two
};

} // namespace quorby
