// Doubles of what the document commands use: dialogs that answer from a script, a file system in
// memory, and a frame and a document that record what is done to them, all on one ordered log.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/framework/Application.h"
#include "platform/framework/DocumentServices.h"
#include "platform/testing/EventLog.h"

namespace quorby {

// Lines: open dialog; save dialog "<proposed>"; ask "<text>" yes|no; warn "<text>". A dialog that has no
// scripted answer left is cancelled, a question without one is answered No.
class ScriptedDocumentDialogs final : public DocumentDialogs {
  public:
    explicit ScriptedDocumentDialogs(EventLog& log) : m_log(log) {}

    // The next file dialogs' answers in order; nothing for Cancel.
    void AnswerFiles(std::deque<std::optional<std::string>> answers) { m_files = std::move(answers); }
    void AnswerQuestions(std::deque<bool> answers) { m_questions = std::move(answers); }

    std::optional<std::string> GetOpenFileName() override;
    std::optional<std::string> GetSaveFileName(const std::string& proposed) override;
    bool AskYesNo(std::string_view text) override;
    void Warn(std::string_view text) override;

  private:
    std::optional<std::string> NextFile();

    EventLog& m_log;
    std::deque<std::optional<std::string>> m_files;
    std::deque<bool> m_questions;
};

// Files as path -> contents, '/' the separator. Lines: write <path>. A path told to fail gives the
// problem "Permission denied." on every operation; an alias names the same file as its target.
class MemoryDocumentFiles final : public DocumentFiles {
  public:
    explicit MemoryDocumentFiles(EventLog& log) : m_log(log) {}

    std::map<std::string, std::string> files;
    std::set<std::string> failing;
    std::map<std::string, std::string> aliases; // alias -> path

    std::string CheckOpenForReading(const std::string& path) override;
    std::string WriteEmptyFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsSameFile(const std::string& a, const std::string& b) override;
    std::string PathBeside(const std::string& path, std::string_view name) override;
    std::string DisplayPath(const std::string& path) override { return path; }
    std::string DisplayName(const std::string& path) override;

  private:
    std::string Resolved(const std::string& path) const;

    EventLog& m_log;
};

// Lines: title "<text>"; invalidate.
class RecordingDocumentFrame final : public DocumentFrame {
  public:
    explicit RecordingDocumentFrame(EventLog& log) : m_log(log) {}
    void SetTitle(std::string_view title) override { m_log.Add("title " + QuoteText(title)); }
    void InvalidateView() override { m_log.Add("invalidate"); }

  private:
    EventLog& m_log;
};

// Lines: document new; document load; document store.
class RecordingDocument final : public Document {
  public:
    explicit RecordingDocument(EventLog& log) : m_log(log) {}
    bool OnNewDocument() override {
        m_log.Add("document new");
        return true;
    }
    void Serialize(bool storing) override { m_log.Add(storing ? "document store" : "document load"); }

  private:
    EventLog& m_log;
};

} // namespace quorby
