// A shell double: records message boxes and the exit code. Its Exit returns, so the caller's own
// "return right after" is what a test sees.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/EventLog.h"

namespace quorby {

struct RecordedMessageBox {
    std::string text;
    std::string caption; // empty for the application-level box
    unsigned type = MB_OK;
    bool application = false; // true: AppMessageBox or Warn
    bool utf8 = false;        // true: Warn
};

class RecordingShell : public Shell {
  public:
    explicit RecordingShell(EventLog& log) : m_log(log) {}

    void MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    void AppMessageBox(std::string_view text) override;
    void Warn(std::string_view utf8Text) override;
    void Exit(int code) override;

    const std::vector<RecordedMessageBox>& Boxes() const { return m_boxes; }
    // The code of the first Exit call; empty while none was made.
    std::optional<int> ExitCode() const { return m_exitCode; }
    int ExitCount() const { return m_exitCount; }

  private:
    EventLog& m_log;
    std::vector<RecordedMessageBox> m_boxes;
    std::optional<int> m_exitCode;
    int m_exitCount = 0;
};

} // namespace quorby
