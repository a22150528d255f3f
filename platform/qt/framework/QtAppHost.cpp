#include "platform/qt/framework/QtAppHost.h"

#include <QApplication>

#include "platform/framework/CommandLine.h"
#include "platform/framework/DocString.h"
#include "platform/framework/FrameworkTexts.h"
#include "platform/framework/PreviewPagesSetting.h"
#include "platform/qt/framework/DialogBuilder.h"
#include "platform/qt/framework/IconImages.h"
#include "platform/qt/framework/QtSettingsStore.h"
#include "platform/qt/framework/ToolkitSettings.h"

namespace quorby {

namespace {

QString FileFilterFor(std::string_view name, std::string_view extension) {
    QString filter;
    if (!name.empty() && !extension.empty()) {
        filter = QString::fromStdString(std::string(name)) + QStringLiteral(" (*") +
                 QString::fromStdString(std::string(extension)) + QStringLiteral(");;");
    }
    return filter + FromLatin1(ALL_FILES_FILTER);
}

} // namespace

QtAppHost::QtAppHost(std::string appName, SoundPlayer& sound, std::vector<std::string> arguments)
    : m_appName(std::move(appName)), m_sound(sound), m_arguments(std::move(arguments)), m_shell(m_appName),
      m_fileDialogs(m_shell, FromLatin1(ALL_FILES_FILTER)), m_documents(m_files, m_fileDialogs, m_appName),
      m_frameworkCommands([this] { OnAppExit(); }) {
    KeepToolkitSettingsOff();
}

// The view goes before its window, and nothing calls it while it goes.
QtAppHost::~QtAppHost() {
    m_router.SetRoute({});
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
    m_previewPages = LoadPreviewPages(m_settings.get());
}

void QtAppHost::SaveStdProfileSettings() {
    SavePreviewPages(m_settings.get(), GetPreviewPages());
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
    if (const FrameResources* resources = m_template->resources) {
        const std::string_view docString = resources->documentString;
        m_documents.SetDocumentString(docString);
        m_fileDialogs.SetFilter(FileFilterFor(DocStringPart(docString, DOC_FILTER_NAME),
                                              DocStringPart(docString, DOC_FILTER_EXT)));
    }
}

void QtAppHost::ParseCommandLine(CommandLineInfo& info) {
    info = ShellCommandFor(m_arguments);
}

bool QtAppHost::ProcessShellCommand(const CommandLineInfo& info) {
    const bool open = info.m_nShellCommand == CommandLineInfo::Shell::FileOpen;
    if (open && !m_documents.CheckStartUpFile(info.m_strFileName)) {
        return false;
    }
    if (!CreateDocumentAndFrame()) {
        m_shell.AppMessageBox(FAILED_EMPTY_DOC_TEXT);
        return false;
    }
    if (open) {
        m_documents.TakeStartUpFile(info.m_strFileName);
    }
    m_documents.UpdateFrameTitle();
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
    m_frame = new QtFrameWindow(cs.style, m_router);
    QtViewWidget& widget = m_frame->ViewWidget();
    // The cues go through the view's window, which shows what was drawn before each.
    widget.SetSoundPlayer(&m_sound);
    m_view = m_template->createView(ViewServices{m_random, m_clock, widget, widget, m_shell, widget});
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
    m_documents.Attach(*m_document, *this, cs.style);
    m_router.SetRoute(
        {m_view.get(), m_document.get(), m_frameTarget.get(), m_app, &m_documents, &m_frameworkCommands});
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
    const std::unique_ptr<QDialog> box = BuildDialog(dialog, m_frame.data());
    return RunDialog(*box);
}

void QtAppHost::SetTitle(std::string_view title) {
    if (m_frame) {
        m_frame->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
}

void QtAppHost::InvalidateView() {
    if (m_frame) {
        m_frame->ViewWidget().Invalidate();
    }
}

void QtAppHost::OnAppExit() {
    if (m_frame) {
        m_frame->close();
    }
}

} // namespace quorby
