// The document's commands: File New empties it, File Open takes a file's name without reading it, File
// Save writes an empty file. A file that the document's name came from through File Open is never
// written: saving goes through Save As, which refuses that file and asks before replacing any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/Application.h"
#include "platform/framework/DocumentServices.h"
#include "platform/framework/FrameworkTexts.h"

namespace quorby {

class DocumentController final : public CommandTarget {
  public:
    // appName: the title of the frame while no template gives one.
    DocumentController(DocumentFiles& files, DocumentDialogs& dialogs, std::string appName);

    // The template's document string, for the frame's title and the new document's name.
    void SetDocumentString(std::string_view docString);
    // The created document and its frame; the controller does nothing to either before.
    void Attach(Document& document, DocumentFrame& frame, std::uint32_t frameStyle);

    // Start-up with a file named on the command line: checked before any window exists, so that one
    // that cannot be opened ends the program without a window. False after reporting the problem.
    bool CheckStartUpFile(const std::string& path);
    // The document takes the name of the file checked at start-up.
    void TakeStartUpFile(const std::string& path);
    // Writes the framework's title into the frame.
    void UpdateFrameTitle();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();

    // CommandTarget: File New, Open and Save.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CmdUI& ui) override;

    const std::string& Title() const { return m_title; }
    // Empty while the document has no file.
    const std::string& Path() const { return m_path; }

  private:
    bool OpenDocumentFile(const std::string& path);
    // Asks for a name until one may be written or the user cancels.
    bool SaveDocumentAs(const std::string& proposed);
    bool SaveDocumentTo(const std::string& path);
    void TakeOpenedName(const std::string& path);
    void SetDocumentName(const std::string& path);
    std::string DocPart(int index) const;
    std::string NewDocumentName() const;
    void ReportFileProblem(std::string_view text, const std::string& path, const std::string& problem);

    DocumentFiles& m_files;
    DocumentDialogs& m_dialogs;
    std::string m_appName;
    std::optional<std::string> m_docString;
    Document* m_document = nullptr;
    DocumentFrame* m_frame = nullptr;
    std::uint32_t m_frameStyle = 0;

    std::string m_title = std::string(UNTITLED_NAME);
    std::string m_path;
    // A name that came from File Open: that file must keep its contents.
    bool m_nameFromOpen = false;
};

} // namespace quorby
