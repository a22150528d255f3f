// The application framework on Qt: the shared host logic on Qt's windows, dialogs, settings store and
// print framework, with Qt's message loop.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/HostCore.h"
#include "platform/qt/framework/QtDocumentFiles.h"
#include "platform/qt/framework/QtFileDialogs.h"
#include "platform/qt/framework/QtFrameWindow.h"
#include "platform/qt/framework/QtShell.h"

namespace quorby {

class QtAppHost final : private HostWindows {
  public:
    // appName: the application title, caption of its message boxes and its name in the settings.
    // arguments: the command line's operands.
    QtAppHost(std::string appName, SoundPlayer& sound, std::vector<std::string> arguments);
    ~QtAppHost() override;
    QtAppHost(const QtAppHost&) = delete;
    QtAppHost& operator=(const QtAppHost&) = delete;

    // What the application object is built with.
    AppFramework& Framework() { return m_core; }
    QtFileDialogs& FileDialogs() { return m_fileDialogs; }
    SystemClock& GetClock() { return m_core.GetClock(); }

    // Start-up, message loop and orderly end; returns the process's exit status.
    int Run(App& app);
    // The parts of Run: start-up (false: no window, the program ends), and the orderly end's saving.
    bool Start(App& app) { return m_core.Start(app); }
    void SaveStdProfileSettings() { m_core.SaveStdProfileSettings(); }

    // The command route, as a menu or key sends it.
    void RunCommand(int id) { m_core.Router().RunCommand(id); }
    bool IsCommandEnabled(int id) { return m_core.Router().IsCommandEnabled(id); }

    // What the user sees, for tests.
    QtFrameWindow* Frame() const { return m_frame.data(); }
    View* GetView() const { return m_core.GetView(); }
    const std::string& DocumentTitle() const { return m_core.Documents().Title(); }
    const std::string& DocumentPath() const { return m_core.Documents().Path(); }
    QtShell& GetShell() { return m_shell; }

  private:
    // HostWindows
    std::unique_ptr<Settings> CreateSettings(std::string_view key) override;
    void SetFileFilter(std::string_view name, std::string_view extension) override;
    std::optional<FrameView> CreateFrame(const DocTemplate& docTemplate, std::uint32_t style) override;
    void SetFrameView(View* view) override;
    PreviewPrintFramework& CreatePrintFramework() override;
    void ShowFrame() override;
    void CloseFrame() override;
    int RunDialog(const DialogTemplate& dialog) override;
    void SetTitle(std::string_view title) override;
    void InvalidateView() override;

    std::string m_appName;
    QtShell m_shell;
    QtFileDialogs m_fileDialogs;
    QtDocumentFiles m_files;
    SoundPlayer& m_sound;
    QPointer<QtFrameWindow> m_frame;
    std::unique_ptr<PreviewPrintFramework> m_print;
    // Last: it goes first, while the frame it uses is still there.
    HostCore m_core;
};

} // namespace quorby
