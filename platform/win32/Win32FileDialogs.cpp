/*
 * Shows the common Open and Save As dialogs over the shell's owner window and returns the chosen
 * path as UTF-8. Both go through Run, which uses the filter last built by SetFilter, while
 * questions and warnings pass straight to the shell.
 */
#include "platform/win32/Win32FileDialogs.h"

#include <vector>

#include "platform/framework/FrameworkTexts.h"
#include "platform/win32/Utf8.h"

namespace quorby {

namespace {

constexpr DWORD PATH_CHARS = 32768;

// The nulls are pushed one by one because they must count in the string's length; appended as a C
// string they would be lost.
std::wstring FilterPair(std::string_view name, std::string_view pattern) {
    std::wstring pair = WideFromUtf8(name);
    pair.push_back(L'\0');
    pair += WideFromUtf8(pattern);
    pair.push_back(L'\0');
    return pair;
}

} // namespace

Win32FileDialogs::Win32FileDialogs(Win32Shell& shell) : m_shell(shell) {
    // Gives the dialogs a valid list, with all files alone, until a filter is set.
    SetFilter({}, {});
}

void Win32FileDialogs::SetFilter(std::string_view name, std::string_view extension) {
    m_filter.clear();
    if (!name.empty() && !extension.empty()) {
        // The extension brings its own dot: "Saved games" and ".sav" show as "Saved games (*.sav)"
        // with the pattern "*.sav".
        m_filter += FilterPair(std::string(name) + " (*" + std::string(extension) + ")",
                               "*" + std::string(extension));
    }
    m_filter += FilterPair(ALL_FILES_FILTER, "*.*");
    m_filter.push_back(L'\0');
}

// No overwrite prompt and no must-exist rule of the dialog's own: the document commands ask, and the
// file checks decide.
std::optional<std::string> Win32FileDialogs::Run(bool save, const std::string& proposed) {
    std::vector<wchar_t> buffer(PATH_CHARS, L'\0');
    const std::wstring initial = WideFromUtf8(proposed);
    // A proposed name that is too long is cut one short of the buffer, so that the last null stays
    // as its terminator.
    std::copy_n(initial.begin(), std::min<std::size_t>(initial.size(), PATH_CHARS - 1), buffer.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_shell.Owner();
    ofn.lpstrFilter = m_filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = PATH_CHARS;
    // OFN_PATHMUSTEXIST concerns the folder; a file name that does not exist yet is still
    // accepted.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    const BOOL chosen = save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    // Cancelling and a dialog that fails both end here, and the caller cannot tell them apart.
    if (!chosen) {
        return std::nullopt;
    }
    return Utf8FromWide(buffer.data());
}

std::optional<std::string> Win32FileDialogs::GetOpenFileName() {
    return Run(false, {});
}

std::optional<std::string> Win32FileDialogs::GetSaveFileName(const std::string& proposed) {
    return Run(true, proposed);
}

bool Win32FileDialogs::AskYesNo(std::string_view text) {
    return m_shell.AskYesNo(text);
}

void Win32FileDialogs::Warn(std::string_view text) {
    m_shell.Warn(text);
}

} // namespace quorby
