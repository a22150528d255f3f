// Message boxes as in-page dialogs, and the end of the run. The page has no files the game could name,
// so the document commands' keys stay the browser's; their dialogs answer as cancelled.
#pragma once

#include <string>

#include "platform/Services.h"
#include "platform/framework/DocumentServices.h"

namespace quorby {

class WebShell final : public Shell, public DocumentDialogs, public DocumentFiles {
  public:
    explicit WebShell(std::string appName) : m_appName(std::move(appName)) {}

    // Shell
    void MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    void AppMessageBox(std::string_view text) override;
    // Stops the page's events for good; the page tells the player the game has ended.
    void Exit(int code) override;

    // DocumentDialogs
    std::optional<std::string> GetOpenFileName() override { return std::nullopt; }
    std::optional<std::string> GetSaveFileName(const std::string& proposed) override;
    bool AskYesNo(std::string_view text) override;
    // The text is UTF-8: it may carry a name the browser handed in.
    void Warn(std::string_view utf8Text) override;

    // DocumentFiles: a page reaches no file by name.
    std::string CheckOpenForReading(const std::string& path) override;
    std::string WriteEmptyFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsSameFile(const std::string& a, const std::string& b) override { return a == b; }
    std::string PathBeside(const std::string& path, std::string_view name) override;
    std::string DisplayPath(const std::string& path) override { return path; }
    std::string DisplayName(const std::string& path) override { return path; }

  private:
    std::string m_appName;
};

} // namespace quorby
