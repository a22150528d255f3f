/*
 * Carries out File New, Open and Save while keeping the document's path, its title and the origin
 * of its name in step. Opening and saving change that state only after the file operation has
 * succeeded; a failure is shown as a warning and leaves the old name. The flag m_nameFromOpen
 * decides whether a save may write the current path directly or must go through the dialog loop.
 * At start-up the file is checked first, then the document is attached, takes the name, and the
 * title is written.
 */
#include "platform/framework/DocumentController.h"

#include "platform/framework/DocString.h"

namespace quorby {

DocumentController::DocumentController(DocumentFiles& files, DocumentDialogs& dialogs, std::string appName)
    : m_files(files), m_dialogs(dialogs), m_appName(std::move(appName)) {}

void DocumentController::SetDocumentString(std::string_view docString) {
    m_docString = std::string(docString);
}

// The document string must be set before this call, because the new document's title is taken from
// it here. Both objects are kept as plain pointers and must outlive their use.
void DocumentController::Attach(Document& document, DocumentFrame& frame, std::uint32_t frameStyle) {
    m_document = &document;
    m_frame = &frame;
    m_frameStyle = frameStyle;
    m_title = NewDocumentName();
}

// Uses neither document nor frame, so it can run before Attach.
bool DocumentController::CheckStartUpFile(const std::string& path) {
    const std::string problem = m_files.CheckOpenForReading(path);
    if (!problem.empty()) {
        ReportFileProblem(CANNOT_OPEN_TEXT, path, problem);
        return false;
    }
    return true;
}

// Needs Attach first, since the document is used without a null test. The frame keeps its old
// title until UpdateFrameTitle is called.
void DocumentController::TakeStartUpFile(const std::string& path) {
    TakeOpenedName(path);
}

void DocumentController::UpdateFrameTitle() {
    if (m_frame != nullptr) {
        m_frame->SetTitle(FrameTitleText(m_frameStyle, DocPart(DOC_WINDOW_TITLE), m_title));
    }
}

bool DocumentController::OnCommand(int id) {
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    default:
        return false;
    }
}

bool DocumentController::OnUpdateCommand(int id, CmdUI& ui) {
    (void)ui;
    // The query is left untouched, so the router's default of enabled holds for these commands.
    return id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_FILE_SAVE;
}

void DocumentController::OnFileNew() {
    // A document that refuses to be emptied keeps its path and title.
    if (m_document == nullptr || !m_document->OnNewDocument()) {
        m_dialogs.Warn(FAILED_EMPTY_DOC_TEXT);
        return;
    }
    m_path.clear();
    m_nameFromOpen = false;
    m_title = NewDocumentName();
    UpdateFrameTitle();
    // No null test is needed: Attach sets the frame together with the document tested above.
    m_frame->InvalidateView();
}

void DocumentController::OnFileOpen() {
    if (m_document == nullptr) {
        return;
    }
    if (const std::optional<std::string> path = m_dialogs.GetOpenFileName()) {
        OpenDocumentFile(*path);
    }
}

bool DocumentController::OpenDocumentFile(const std::string& path) {
    if (!CheckStartUpFile(path)) {
        return false;
    }
    TakeOpenedName(path);
    UpdateFrameTitle();
    m_frame->InvalidateView();
    return true;
}

void DocumentController::TakeOpenedName(const std::string& path) {
    m_document->Serialize(false);
    SetDocumentName(path);
    m_nameFromOpen = true;
}

// A name from an earlier save is written again without a dialog. A document without a file, or one
// named by File Open, goes through Save As; for the latter the proposal is a new name beside the opened
// file, never that file's own.
void DocumentController::OnFileSave() {
    if (m_document == nullptr) {
        return;
    }
    if (m_path.empty()) {
        SaveDocumentAs(m_title);
    } else if (m_nameFromOpen) {
        SaveDocumentAs(m_files.PathBeside(m_path, NewDocumentName()));
    } else {
        SaveDocumentTo(m_path);
    }
}

bool DocumentController::SaveDocumentAs(const std::string& proposed) {
    std::string proposal = proposed;
    // Leaves the loop on cancel or after one write attempt; a failed write is reported and not
    // followed by another dialog.
    for (;;) {
        const std::optional<std::string> path = m_dialogs.GetSaveFileName(proposal);
        if (!path) {
            return false;
        }
        // Tested before the replace question, so that answering Yes there can never lead to
        // emptying the opened file. Comparing files instead of strings also catches the same file
        // under another spelling.
        if (m_nameFromOpen && m_files.IsSameFile(*path, m_path)) {
            m_dialogs.Warn(FormatText(SAVE_OVER_OPENED_TEXT, m_files.DisplayPath(*path)));
            continue; // the same proposal again
        }
        if (m_files.Exists(*path) &&
            !m_dialogs.AskYesNo(FormatText(REPLACE_QUESTION_TEXT, m_files.DisplayName(*path)))) {
            proposal = *path; // as a dialog that stays open keeps the typed name
            continue;
        }
        return SaveDocumentTo(*path);
    }
}

bool DocumentController::SaveDocumentTo(const std::string& path) {
    // The write comes first, so a failure leaves the path, title and origin as they were.
    const std::string problem = m_files.WriteEmptyFile(path);
    if (!problem.empty()) {
        ReportFileProblem(CANNOT_SAVE_TEXT, path, problem);
        return false;
    }
    m_document->Serialize(true);
    SetDocumentName(path);
    // The name now comes from a save, so the next File Save writes this path without a dialog.
    m_nameFromOpen = false;
    UpdateFrameTitle();
    return true;
}

void DocumentController::SetDocumentName(const std::string& path) {
    m_path = path;
    m_title = m_files.DisplayName(path);
}

// Without a template's document string the frame is titled with the application's name alone.
std::string DocumentController::DocPart(int index) const {
    if (!m_docString) {
        return index == DOC_WINDOW_TITLE ? m_appName : std::string();
    }
    return std::string(DocStringPart(*m_docString, index));
}

// A missing document string, a missing part and an empty part all lead to the same fallback name.
std::string DocumentController::NewDocumentName() const {
    const std::string name = DocPart(DOC_NAME);
    return name.empty() ? std::string(UNTITLED_NAME) : name;
}

void DocumentController::ReportFileProblem(std::string_view text, const std::string& path,
                                           const std::string& problem) {
    // The path fills %1 and the reason fills %2.
    m_dialogs.Warn(FormatText(text, m_files.DisplayPath(path), problem));
}

} // namespace quorby
