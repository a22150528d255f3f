/*
 * Passes messages and the end of the run on to the page, and answers file questions with fixed
 * refusals that never look at the path.
 */
#include "platform/web/WebShell.h"

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {
constexpr std::string_view kNoFiles = "The web page cannot reach files by name.";
} // namespace

void WebShell::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    // In the Windows values the icon flags share bits: warning 0x30 contains both 0x10 and 0x20. A
    // plain non-zero test would take those icons for warnings too.
    page::MessageBox(text, page::Coding::Latin1, caption, (type & MB_ICONWARNING) == MB_ICONWARNING);
}

void WebShell::AppMessageBox(std::string_view text) {
    page::MessageBox(text, page::Coding::Latin1, m_appName, true);
}

void WebShell::Exit(int code) {
    page::EndRunNow(code);
}

std::optional<std::string> WebShell::GetSaveFileName(const std::string& proposed) {
    (void)proposed;
    return std::nullopt;
}

bool WebShell::AskYesNo(std::string_view text) {
    (void)text;
    return false;
}

void WebShell::Warn(std::string_view utf8Text) {
    page::MessageBox(utf8Text, page::Coding::Utf8, m_appName, true);
}

std::string WebShell::CheckOpenForReading(const std::string& path) {
    (void)path;
    return std::string(kNoFiles);
}

std::string WebShell::WriteEmptyFile(const std::string& path) {
    (void)path;
    return std::string(kNoFiles);
}

bool WebShell::Exists(const std::string& path) {
    (void)path;
    return false;
}

// With no directories to speak of, the name alone is the answer.
std::string WebShell::PathBeside(const std::string& path, std::string_view name) {
    (void)path;
    return std::string(name);
}

} // namespace quorby
