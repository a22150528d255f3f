#include "platform/testing/RecordingShell.h"

#include <cstdio>

namespace quorby {

void RecordingShell::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    m_boxes.push_back({std::string(text), std::string(caption), type, false});
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", type);
    m_log.Add("messagebox " + QuoteText(text) + " " + QuoteText(caption) + " " + hex);
}

void RecordingShell::AppMessageBox(std::string_view text) {
    m_boxes.push_back({std::string(text), std::string(), MB_ICONWARNING, true});
    m_log.Add("appmessagebox " + QuoteText(text));
}

void RecordingShell::Exit(int code) {
    if (!m_exitCode) {
        m_exitCode = code;
    }
    ++m_exitCount;
    m_log.Add("exit " + std::to_string(code));
}

} // namespace quorby
