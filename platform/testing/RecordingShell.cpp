/*
 * Keeps every box as a structured record and also as a log line, and shows nothing. The three box
 * methods share one list, told apart by the two flags at the end of each record.
 */
#include "platform/testing/RecordingShell.h"

#include <cstdio>

namespace quorby {

void RecordingShell::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    m_boxes.push_back({std::string(text), std::string(caption), type, false, false});
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", type);
    m_log.Add("messagebox " + QuoteText(text) + " " + QuoteText(caption) + " " + hex);
}

void RecordingShell::AppMessageBox(std::string_view text) {
    m_boxes.push_back({std::string(text), std::string(), MB_ICONWARNING, true, false});
    m_log.Add("appmessagebox " + QuoteText(text));
}

void RecordingShell::Warn(std::string_view utf8Text) {
    m_boxes.push_back({std::string(utf8Text), std::string(), MB_ICONWARNING, true, true});
    m_log.Add("warn " + QuoteText(utf8Text));
}

void RecordingShell::Exit(int code) {
    // Exit returns here, so it can be called again: Exit(3) then Exit(0) keeps 3 and counts 2.
    if (!m_exitCode) {
        m_exitCode = code;
    }
    ++m_exitCount;
    m_log.Add("exit " + std::to_string(code));
}

} // namespace quorby
