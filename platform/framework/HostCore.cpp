/*
 * Carries an application from start-up to its close. Start runs the application's InitInstance;
 * the settings key has to be set before the settings are loaded, and the template added before the
 * shell command is processed. ProcessShellCommand then builds document, frame, view and print
 * framework, and the command route comes last because it points at them. CloseDown takes the route
 * and the view away again.
 */
#include "platform/framework/HostCore.h"

#include "platform/framework/CommandLine.h"
#include "platform/framework/DocString.h"
#include "platform/framework/FrameworkTexts.h"
#include "platform/framework/PreviewPagesSetting.h"

namespace quorby {

HostCore::HostCore(std::string appName, std::vector<std::string> arguments, HostWindows& windows,
                   Shell& shell, DocumentFiles& files, DocumentDialogs& dialogs)
    : m_arguments(std::move(arguments)), m_windows(windows), m_shell(shell),
      m_documents(files, dialogs, std::move(appName)),
      m_frameworkCommands([this] { m_windows.CloseFrame(); }) {}

HostCore::~HostCore() {
    CloseDown();
}

// May run more than once: the destructor repeats it after an earlier call, when the route is
// already empty and the view null.
void HostCore::CloseDown() {
    m_router.SetRoute({});
    if (m_view) {
        m_windows.SetFrameView(nullptr);
        m_view.reset();
    }
}

bool HostCore::Start(App& app) {
    m_app = &app;
    return app.InitInstance();
}

void HostCore::SetRegistryKey(std::string_view key) {
    m_settings = m_windows.CreateSettings(key);
}

void HostCore::LoadStdProfileSettings() {
    m_previewPages = LoadPreviewPages(m_settings.get());
}

// Stores the count GetPreviewPages gives, not m_previewPages, so that a change made in the preview
// is kept. Once a frame was made, this has to run while its print framework lives.
void HostCore::SaveStdProfileSettings() {
    SavePreviewPages(m_settings.get(), GetPreviewPages());
}

// While the frame lives the print framework keeps the count, as the preview changes it.
int HostCore::GetPreviewPages() const {
    return m_print != nullptr ? UsablePreviewPages(m_print->PreviewPages()) : m_previewPages;
}

void HostCore::SetPreviewPages(int pages) {
    // Kept here too, so a count set before the frame exists reaches the print framework when that
    // is created.
    m_previewPages = pages;
    if (m_print != nullptr) {
        m_print->SetPreviewPages(pages);
    }
}

void HostCore::AddDocTemplate(DocTemplate docTemplate) {
    m_template = std::move(docTemplate);
    if (const FrameResources* resources = m_template->resources) {
        const std::string_view docString = resources->documentString;
        m_documents.SetDocumentString(docString);
        m_windows.SetFileFilter(DocStringPart(docString, DOC_FILTER_NAME),
                                DocStringPart(docString, DOC_FILTER_EXT));
    }
}

void HostCore::ParseCommandLine(CommandLineInfo& info) {
    info = ShellCommandFor(m_arguments);
}

bool HostCore::ProcessShellCommand(const CommandLineInfo& info) {
    const bool open = info.m_nShellCommand == CommandLineInfo::Shell::FileOpen;
    // Checked before anything is created, so a refused file ends the start without a window.
    if (open && !m_documents.CheckStartUpFile(info.m_strFileName)) {
        return false;
    }
    if (!CreateDocumentAndFrame()) {
        m_shell.AppMessageBox(FAILED_EMPTY_DOC_TEXT);
        return false;
    }
    if (open) {
        // Needs the document that CreateDocumentAndFrame attached, and comes before the title and
        // the view's first update.
        m_documents.TakeStartUpFile(info.m_strFileName);
    }
    m_documents.UpdateFrameTitle();
    m_view->OnInitialUpdate();
    m_windows.InvalidateView();
    return true;
}

// Each step needs the ones before it, and the first failure returns false with the route still
// unset. Objects made until then stay in their members.
bool HostCore::CreateDocumentAndFrame() {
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
    const std::optional<FrameView> frame = m_windows.CreateFrame(*m_template, cs.style);
    if (!frame) {
        return false;
    }
    // The view is built from the frame's timer, sound and window, so the frame must exist first.
    m_view = m_template->createView(
        ViewServices{m_random, m_clock, frame->timer, frame->sound, m_shell, frame->window});
    if (!m_view) {
        return false;
    }
    m_windows.SetFrameView(m_view.get());
    m_print = &m_windows.CreatePrintFramework();
    m_print->SetPreviewPages(m_previewPages);
    m_view->SetPrintFramework(m_print);
    m_documents.Attach(*m_document, m_windows, cs.style);
    // The route holds plain pointers, so it is set once all its targets exist and emptied before
    // the view goes.
    m_router.SetRoute(
        {m_view.get(), m_document.get(), m_frameTarget.get(), m_app, &m_documents, &m_frameworkCommands});
    return true;
}

void HostCore::ShowMainWindow() {
    m_windows.ShowFrame();
}

int HostCore::DoModal(const DialogTemplate& dialog) {
    return m_windows.RunDialog(dialog);
}

} // namespace quorby
