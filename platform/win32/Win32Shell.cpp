/*
 * Shows modal boxes and ends the process. Message texts arrive as Latin-1 or UTF-8 depending on
 * the method, while the application's name is converted from Latin-1 throughout.
 */
#include "platform/win32/Win32Shell.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/Utf8.h"
#include "platform/win32/WideText.h"

namespace quorby {

void Win32Shell::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    ::MessageBoxW(m_owner, WideFromLatin1(text).c_str(), WideFromLatin1(caption).c_str(), MB_OK | type);
}

void Win32Shell::AppMessageBox(std::string_view text) {
    MessageBox(text, m_appName, MB_ICONWARNING);
}

void Win32Shell::Warn(std::string_view utf8Text) {
    ::MessageBoxW(m_owner, WideFromUtf8(utf8Text).c_str(), WideFromLatin1(m_appName).c_str(),
                  MB_OK | MB_ICONWARNING);
}

bool Win32Shell::AskYesNo(std::string_view utf8Text) {
    // No is the default button, and a box that fails to open returns 0, which also counts as No.
    return ::MessageBoxW(m_owner, WideFromUtf8(utf8Text).c_str(), WideFromLatin1(m_appName).c_str(),
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Closes nothing and saves nothing: the abort path must not write the settings.
void Win32Shell::Exit(int code) {
    // TerminateProcess runs no exit handlers or destructors, so buffered C streams must be flushed
    // first.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));
    std::_Exit(code);
}

} // namespace quorby
