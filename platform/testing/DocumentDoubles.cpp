/*
 * Answers dialogs from queues and keeps files in maps, so that document commands can run without a
 * screen or a disk. Dialog calls and successful writes add lines to the log in call order, while
 * file queries leave no trace. Lookups of contents first go through Resolved.
 */
#include "platform/testing/DocumentDoubles.h"

namespace quorby {

namespace {

constexpr std::string_view kDenied = "Permission denied.";

} // namespace

std::optional<std::string> ScriptedDocumentDialogs::NextFile() {
    if (m_files.empty()) {
        return std::nullopt;
    }
    // A scripted cancel uses up its turn too: the answers nullopt, "a" give one cancel and then
    // "a".
    std::optional<std::string> answer = m_files.front();
    m_files.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDocumentDialogs::GetOpenFileName() {
    m_log.Add("open dialog");
    return NextFile();
}

std::optional<std::string> ScriptedDocumentDialogs::GetSaveFileName(const std::string& proposed) {
    m_log.Add("save dialog " + QuoteText(proposed));
    return NextFile();
}

bool ScriptedDocumentDialogs::AskYesNo(std::string_view text) {
    const bool yes = !m_questions.empty() && m_questions.front();
    if (!m_questions.empty()) {
        m_questions.pop_front();
    }
    m_log.Add("ask " + QuoteText(text) + (yes ? " yes" : " no"));
    return yes;
}

void ScriptedDocumentDialogs::Warn(std::string_view text) {
    m_log.Add("warn " + QuoteText(text));
}

// Follows one step only: with a -> b and b -> c, a resolves to b.
std::string MemoryDocumentFiles::Resolved(const std::string& path) const {
    const auto alias = aliases.find(path);
    return alias == aliases.end() ? path : alias->second;
}

std::string MemoryDocumentFiles::CheckOpenForReading(const std::string& path) {
    if (failing.count(path) != 0 || files.count(Resolved(path)) == 0) {
        return std::string(kDenied);
    }
    return {};
}

std::string MemoryDocumentFiles::WriteEmptyFile(const std::string& path) {
    if (failing.count(path) != 0) {
        return std::string(kDenied);
    }
    m_log.Add("write " + path);
    // Indexing creates a missing entry, so this line both makes a new file and empties an existing
    // one.
    files[Resolved(path)].clear();
    return {};
}

bool MemoryDocumentFiles::Exists(const std::string& path) {
    return files.count(Resolved(path)) != 0;
}

bool MemoryDocumentFiles::IsSameFile(const std::string& a, const std::string& b) {
    // Checking a is enough, since b must resolve to the same entry; a missing file is not even the
    // same as itself.
    return Exists(a) && Resolved(a) == Resolved(b);
}

std::string MemoryDocumentFiles::PathBeside(const std::string& path, std::string_view name) {
    const std::size_t slash = path.find_last_of('/');
    // Keeps the slash: "/d/a.txt" with "b" gives "/d/b".
    return slash == std::string::npos ? std::string(name) : path.substr(0, slash + 1) + std::string(name);
}

std::string MemoryDocumentFiles::DisplayName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace quorby
