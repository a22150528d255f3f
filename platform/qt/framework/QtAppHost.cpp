/*
 * Supplies the Qt windows, dialogs and settings that the shared host logic in m_core asks for
 * through the HostWindows overrides. Run starts the core, enters Qt's event loop and saves the
 * settings once the loop ends. CreateFrame makes the main window that the other window calls work
 * on; it is held by a QPointer, which turns null if Qt deletes the window, and calls such as
 * SetTitle then do nothing.
 */
#include "platform/qt/framework/QtAppHost.h"

#include <QApplication>

#include "platform/framework/FrameworkTexts.h"
#include "platform/qt/framework/DialogBuilder.h"
#include "platform/qt/framework/IconImages.h"
#include "platform/qt/framework/LoadedPrintFramework.h"
#include "platform/qt/framework/QtSettingsStore.h"
#include "platform/qt/framework/ToolkitSettings.h"

namespace quorby {

namespace {

// The name "Scores" with the extension ".dat" gives "Scores (*.dat);;" followed by the all-files
// entry; ";;" is Qt's separator between filters. The extension must bring its own dot. If either
// part is empty, only the all-files entry is left.
QString FileFilterFor(std::string_view name, std::string_view extension) {
    QString filter;
    if (!name.empty() && !extension.empty()) {
        filter = QString::fromStdString(std::string(name)) + QStringLiteral(" (*") +
                 QString::fromStdString(std::string(extension)) + QStringLiteral(");;");
    }
    return filter + FromLatin1(ALL_FILES_FILTER);
}

} // namespace

// m_core receives references to this object and to its members, so it is declared last and built
// when they all exist.
QtAppHost::QtAppHost(std::string appName, SoundPlayer& sound, std::vector<std::string> arguments)
    : m_appName(std::move(appName)), m_shell(m_appName), m_fileDialogs(m_shell, FromLatin1(ALL_FILES_FILTER)),
      m_sound(sound), m_core(m_appName, std::move(arguments), *this, m_shell, m_files, m_fileDialogs) {
    KeepToolkitSettingsOff();
}

// The view goes before its window, and nothing calls it while it goes.
QtAppHost::~QtAppHost() {
    // The core closes down while the window and the print framework still exist. The print
    // framework holds a plain pointer to the window, so it goes next and the window last; if Qt
    // has already deleted the window, the pointer is null and the delete does nothing.
    m_core.CloseDown();
    m_print.reset();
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

std::unique_ptr<Settings> QtAppHost::CreateSettings(std::string_view key) {
    return std::make_unique<QtSettingsStore>(std::string(key), m_appName);
}

void QtAppHost::SetFileFilter(std::string_view name, std::string_view extension) {
    m_fileDialogs.SetFilter(FileFilterFor(name, extension));
}

std::optional<FrameView> QtAppHost::CreateFrame(const DocTemplate& docTemplate, std::uint32_t style) {
    m_frame = new QtFrameWindow(style, m_core.Router());
    // File dialogs take their parent from the shell, so this also places them over the new window.
    m_shell.SetOwner(m_frame);
    // A template may come without resources; the window then has no menus, accelerators or icon of
    // its own.
    if (const FrameResources* resources = docTemplate.resources) {
        m_frame->BuildMenus(resources->menus);
        m_frame->BuildAccelerators(resources->accelerators);
        m_frame->setWindowIcon(ToQIcon(resources->icon));
    }
    QtViewWidget& widget = m_frame->ViewWidget();
    // The cues go through the view's window, which shows what was drawn before each.
    widget.SetSoundPlayer(&m_sound);
    // One widget fills all three roles of the view.
    return FrameView{widget, widget, widget};
}

void QtAppHost::SetFrameView(View* view) {
    if (m_frame) {
        m_frame->ViewWidget().SetView(view);
    }
}

PreviewPrintFramework& QtAppHost::CreatePrintFramework() {
    // The window's pointer is copied here once, so CreateFrame has to run before this. The print
    // module itself is not loaded yet.
    m_print = std::make_unique<LoadedPrintFramework>(m_frame.data(), m_shell);
    return *m_print;
}

void QtAppHost::ShowFrame() {
    if (!m_frame) {
        return;
    }
    m_frame->ShowMaximizedOnScreen();
    m_frame->ViewWidget().repaint(); // the first repaint at once, at the full size
}

void QtAppHost::CloseFrame() {
    if (m_frame) {
        m_frame->close();
    }
}

int QtAppHost::RunDialog(const DialogTemplate& dialog) {
    const std::unique_ptr<QDialog> box = BuildDialog(dialog, m_frame.data());
    // The qualified name is needed: the member function of the same name hides the free one.
    return quorby::RunDialog(*box);
}

void QtAppHost::SetTitle(std::string_view title) {
    if (m_frame) {
        // A string_view need not end in a null, so the length is passed along.
        m_frame->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
}

void QtAppHost::InvalidateView() {
    if (m_frame) {
        m_frame->ViewWidget().Invalidate();
    }
}

} // namespace quorby
