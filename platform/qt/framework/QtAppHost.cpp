#include "platform/qt/framework/QtAppHost.h"

#include <QApplication>
#include <array>

#include "platform/qt/framework/DialogBuilder.h"
#include "platform/qt/framework/DocumentFiles.h"
#include "platform/qt/framework/IconImages.h"
#include "platform/qt/framework/QtSettingsStore.h"
#include "platform/qt/framework/ToolkitSettings.h"

namespace quorby {

namespace {

// Parts of the document string.
constexpr int DOC_WINDOW_TITLE = 0;
constexpr int DOC_NAME = 1;
constexpr int DOC_FILTER_NAME = 3;
constexpr int DOC_FILTER_EXT = 4;

// The enabling an update handler asks for; enabled unless the handler says otherwise.
class EnableQuery final : public CmdUI {
  public:
    void Enable(bool on) override { m_enabled = on; }
    bool Enabled() const { return m_enabled; }

  private:
    bool m_enabled = true;
};

QString FileFilterFor(const std::string& name, const std::string& extension) {
    QString filter;
    if (!name.empty() && !extension.empty()) {
        filter = QString::fromStdString(name) + QStringLiteral(" (*") + QString::fromStdString(extension) +
                 QStringLiteral(");;");
    }
    return filter + FromLatin1(ALL_FILES_FILTER);
}

} // namespace

int UsablePreviewPages(std::optional<int> stored) {
    return stored && *stored >= 1 && *stored <= MAX_PREVIEW_PAGES ? *stored : 0;
}

QtAppHost::QtAppHost(std::string appName, SoundPlayer& sound, std::vector<std::string> arguments)
    : m_appName(std::move(appName)), m_sound(sound), m_arguments(std::move(arguments)), m_shell(m_appName),
      m_fileDialogs(FromLatin1(ALL_FILES_FILTER)) {
    KeepToolkitSettingsOff();
}

// The view goes before its window, and nothing calls it while it goes.
QtAppHost::~QtAppHost() {
    m_print.reset();
    if (m_frame) {
        m_frame->ViewWidget().SetView(nullptr);
    }
    m_view.reset();
    delete m_frame.data();
}

int QtAppHost::Run(App& app) {
    if (!Start(app)) {
        return 1; // a failed start-up must not look like success
    }
    const int status = QApplication::exec();
    SaveStdProfileSettings();
    return status;
}

bool QtAppHost::Start(App& app) {
    m_app = &app;
    return app.InitInstance();
}

void QtAppHost::SetRegistryKey(std::string_view key) {
    m_settings = std::make_unique<QtSettingsStore>(std::string(key), m_appName);
}

void QtAppHost::LoadStdProfileSettings() {
    m_previewPages =
        m_settings ? UsablePreviewPages(m_settings->GetProfileInt(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY)) : 0;
}

// Nothing is written for a count that was absent or unusable and never changed.
void QtAppHost::SaveStdProfileSettings() {
    const int pages = GetPreviewPages();
    if (m_settings && pages != 0) {
        m_settings->WriteProfileInt(SETTINGS_SECTION, PREVIEW_PAGES_ENTRY, pages);
    }
}

// While the frame lives the print framework keeps the count, as the preview changes it.
int QtAppHost::GetPreviewPages() const {
    return m_print ? UsablePreviewPages(m_print->PreviewPages()) : m_previewPages;
}

void QtAppHost::SetPreviewPages(int pages) {
    m_previewPages = pages;
    if (m_print) {
        m_print->SetPreviewPages(pages);
    }
}

void QtAppHost::AddDocTemplate(DocTemplate docTemplate) {
    m_template = std::move(docTemplate);
    const FrameResources* resources = m_template->resources;
    if (resources != nullptr) {
        m_fileDialogs =
            QtFileDialogs(FileFilterFor(DocStringPart(DOC_FILTER_NAME), DocStringPart(DOC_FILTER_EXT)));
    }
}

void QtAppHost::ParseCommandLine(CommandLineInfo& info) {
    if (m_arguments.empty()) {
        info.m_nShellCommand = CommandLineInfo::Shell::FileNew;
        return;
    }
    info.m_nShellCommand = CommandLineInfo::Shell::FileOpen;
    info.m_strFileName = m_arguments.front();
}

// A file named on the command line is checked before any window exists, so that a file that cannot be
// opened ends the program without one.
bool QtAppHost::ProcessShellCommand(const CommandLineInfo& info) {
    if (info.m_nShellCommand == CommandLineInfo::Shell::FileOpen) {
        const FileProblem problem = CheckOpenForReading(info.m_strFileName);
        if (!problem.isEmpty()) {
            ReportFileProblem(false, info.m_strFileName, problem);
            return false;
        }
    }
    if (!CreateDocumentAndFrame()) {
        m_shell.AppMessageBox(FAILED_EMPTY_DOC_TEXT);
        return false;
    }
    if (info.m_nShellCommand == CommandLineInfo::Shell::FileOpen) {
        m_document->Serialize(false);
        SetDocumentName(info.m_strFileName);
        m_docNameFromOpen = true;
    }
    UpdateFrameTitle();
    m_view->OnInitialUpdate();
    m_frame->ViewWidget().Invalidate();
    return true;
}

bool QtAppHost::CreateDocumentAndFrame() {
    if (!m_template || !m_template->createDocument || !m_template->createFrame || !m_template->createView) {
        return false;
    }
    m_document = m_template->createDocument();
    m_frameTarget = m_template->createFrame();
    if (!m_document || !m_frameTarget || !m_document->OnNewDocument()) {
        return false;
    }
    CreateStruct cs;
    if (!m_frameTarget->PreCreateWindow(cs)) {
        return false;
    }
    m_frame = new QtFrameWindow(cs.style, *this);
    QtViewWidget& widget = m_frame->ViewWidget();
    m_view = m_template->createView(ViewServices{m_random, m_clock, widget, m_sound, m_shell, widget});
    if (!m_view) {
        return false;
    }
    widget.SetView(m_view.get());
    m_shell.SetOwner(m_frame);
    if (const FrameResources* resources = m_template->resources) {
        m_frame->BuildMenus(resources->menus);
        m_frame->BuildAccelerators(resources->accelerators);
        m_frame->setWindowIcon(ToQIcon(resources->icon));
    }
    m_print = std::make_unique<QtPrintFramework>(m_frame.data(), m_shell);
    m_print->SetPreviewPages(m_previewPages);
    m_view->SetPrintFramework(m_print.get());
    m_docTitle = DocStringPart(DOC_NAME).empty() ? std::string(UNTITLED_NAME) : DocStringPart(DOC_NAME);
    return true;
}

void QtAppHost::ShowMainWindow() {
    if (!m_frame) {
        return;
    }
    m_frame->ShowMaximizedOnScreen();
    m_frame->ViewWidget().repaint(); // the first repaint at once, at the full size
}

int QtAppHost::DoModal(const DialogTemplate& dialog) {
    const std::unique_ptr<QDialog> box = BuildDialog(dialog, Owner());
    return RunDialog(*box);
}

// ---- Command routing ----

bool QtAppHost::IsCommandEnabled(int id) {
    const std::array<CommandTarget*, 5> route{m_view.get(), m_document.get(), m_frameTarget.get(), m_app,
                                              this};
    for (CommandTarget* target : route) {
        EnableQuery query;
        if (target != nullptr && target->OnUpdateCommand(id, query)) {
            return query.Enabled();
        }
    }
    return false;
}

void QtAppHost::RunCommand(int id) {
    if (!IsCommandEnabled(id)) {
        return;
    }
    const std::array<CommandTarget*, 5> route{m_view.get(), m_document.get(), m_frameTarget.get(), m_app,
                                              this};
    for (CommandTarget* target : route) {
        if (target != nullptr && target->OnCommand(id)) {
            return;
        }
    }
}

bool QtAppHost::OnCommand(int id) {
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
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    default:
        return false;
    }
}

// The pane commands belong to a split view; this one is not split, so they are disabled.
bool QtAppHost::OnUpdateCommand(int id, CmdUI& ui) {
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_APP_EXIT:
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        ui.Enable(false);
        return true;
    default:
        return false;
    }
}

// ---- Document commands ----

void QtAppHost::OnFileNew() {
    if (!m_document || !m_document->OnNewDocument()) {
        m_shell.AppMessageBox(FAILED_EMPTY_DOC_TEXT);
        return;
    }
    m_docPath.clear();
    m_docNameFromOpen = false;
    m_docTitle = DocStringPart(DOC_NAME).empty() ? std::string(UNTITLED_NAME) : DocStringPart(DOC_NAME);
    UpdateFrameTitle();
    m_frame->ViewWidget().Invalidate();
}

void QtAppHost::OnFileOpen() {
    const std::optional<std::string> path = m_fileDialogs.GetOpenFileName(Owner());
    if (path) {
        OpenDocumentFile(*path);
    }
}

bool QtAppHost::OpenDocumentFile(const std::string& path) {
    const FileProblem problem = CheckOpenForReading(path);
    if (!problem.isEmpty()) {
        ReportFileProblem(false, path, problem);
        return false;
    }
    m_document->Serialize(false);
    SetDocumentName(path);
    m_docNameFromOpen = true;
    UpdateFrameTitle();
    m_frame->ViewWidget().Invalidate();
    return true;
}

// A document named by File Open is saved as a new one is: through Save As, so that the opened file is
// never emptied behind the user's back.
void QtAppHost::OnFileSave() {
    if (m_docPath.empty() || m_docNameFromOpen) {
        SaveDocumentAs(QString::fromStdString(m_docTitle));
        return;
    }
    SaveDocumentTo(m_docPath);
}

bool QtAppHost::SaveDocumentAs(const QString& proposed) {
    const std::optional<std::string> path = m_fileDialogs.GetSaveFileName(Owner(), proposed);
    return path && SaveDocumentTo(*path);
}

bool QtAppHost::SaveDocumentTo(const std::string& path) {
    const FileProblem problem = WriteEmptyFile(path);
    if (!problem.isEmpty()) {
        ReportFileProblem(true, path, problem);
        return false;
    }
    m_document->Serialize(true);
    SetDocumentName(path);
    m_docNameFromOpen = false;
    UpdateFrameTitle();
    return true;
}

void QtAppHost::OnAppExit() {
    if (m_frame) {
        m_frame->close();
    }
}

void QtAppHost::SetDocumentName(const std::string& path) {
    m_docPath = path;
    m_docTitle = DisplayNameOf(path).toStdString();
}

// The frame's title: the application's, a spaced hyphen and the document's name (or the other way
// round for a frame that asks for the document first).
void QtAppHost::UpdateFrameTitle() {
    if (!m_frame) {
        return;
    }
    const QString app = QString::fromStdString(DocStringPart(DOC_WINDOW_TITLE));
    const QString doc = QString::fromStdString(m_docTitle);
    const std::uint32_t style = m_frame->Style();
    if ((style & FWS_ADDTOTITLE) == 0) {
        m_frame->setWindowTitle(app);
    } else if ((style & FWS_PREFIXTITLE) != 0) {
        m_frame->setWindowTitle(doc + QStringLiteral(" - ") + app);
    } else {
        m_frame->setWindowTitle(app + QStringLiteral(" - ") + doc);
    }
}

void QtAppHost::ReportFileProblem(bool saving, const std::string& path, const QString& problem) {
    const QString name = DisplayPathOf(path);
    const QString text = saving ? QStringLiteral("Cannot save the file \"%1\".\n%2").arg(name, problem)
                                : QStringLiteral("Cannot open the file \"%1\".\n%2").arg(name, problem);
    m_shell.Warn(text, QString::fromStdString(m_appName));
}

std::string QtAppHost::DocStringPart(int index) const {
    if (!m_template || m_template->resources == nullptr) {
        return index == DOC_WINDOW_TITLE ? m_appName : std::string();
    }
    std::string_view rest = m_template->resources->documentString;
    for (int i = 0; i < index; ++i) {
        const std::size_t cut = rest.find('\n');
        if (cut == std::string_view::npos) {
            return std::string();
        }
        rest.remove_prefix(cut + 1);
    }
    return std::string(rest.substr(0, rest.find('\n')));
}

QWidget* QtAppHost::Owner() const {
    return m_frame.data();
}

} // namespace quorby
