// The application framework on Qt: runs the application object's start-up, creates document, frame and
// view from the template, and wires them to the command route, the document commands and the stored
// preview page count.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/CommandRouter.h"
#include "platform/framework/DocumentController.h"
#include "platform/qt/framework/QtDocumentFiles.h"
#include "platform/qt/framework/QtFileDialogs.h"
#include "platform/qt/framework/QtFrameWindow.h"
#include "platform/qt/framework/QtShell.h"
#include "platform/qt/framework/SystemClock.h"
#include "platform/qt/print/QtPrintFramework.h"

namespace quorby {

class QtAppHost final : public AppFramework, private DocumentFrame {
  public:
    // appName: the application title, caption of its message boxes and its name in the settings.
    // arguments: the command line's operands.
    QtAppHost(std::string appName, SoundPlayer& sound, std::vector<std::string> arguments);
    ~QtAppHost() override;
    QtAppHost(const QtAppHost&) = delete;
    QtAppHost& operator=(const QtAppHost&) = delete;

    QtFileDialogs& FileDialogs() { return m_fileDialogs; }
    SystemClock& GetClock() { return m_clock; }

    // Start-up, message loop and orderly end; returns the process's exit status.
    int Run(App& app);
    // The parts of Run: start-up (false: no window, the program ends), and the orderly end's saving.
    bool Start(App& app);
    void SaveStdProfileSettings();

    // The command route, as a menu or key sends it.
    void RunCommand(int id) { m_router.RunCommand(id); }
    bool IsCommandEnabled(int id) const { return m_router.IsCommandEnabled(id); }

    // What the user sees, for tests.
    QtFrameWindow* Frame() const { return m_frame.data(); }
    View* GetView() const { return m_view.get(); }
    const std::string& DocumentTitle() const { return m_documents.Title(); }
    const std::string& DocumentPath() const { return m_documents.Path(); }
    QtShell& GetShell() { return m_shell; }
    // The print framework of the frame; it keeps the preview page count while the frame lives.
    QtPrintFramework* GetPrintFramework() const { return m_print.get(); }

    // AppFramework
    void SetRegistryKey(std::string_view key) override;
    void LoadStdProfileSettings() override;
    int GetPreviewPages() const override;
    void SetPreviewPages(int pages) override;
    void AddDocTemplate(DocTemplate docTemplate) override;
    void ParseCommandLine(CommandLineInfo& info) override;
    bool ProcessShellCommand(const CommandLineInfo& info) override;
    void ShowMainWindow() override;
    int DoModal(const DialogTemplate& dialog) override;

  private:
    // DocumentFrame
    void SetTitle(std::string_view title) override;
    void InvalidateView() override;

    bool CreateDocumentAndFrame();
    void OnAppExit();

    std::string m_appName;
    SoundPlayer& m_sound;
    std::vector<std::string> m_arguments;
    LcgRandom m_random;
    SystemClock m_clock;
    QtShell m_shell;
    QtFileDialogs m_fileDialogs;
    QtDocumentFiles m_files;
    DocumentController m_documents;
    FrameworkCommands m_frameworkCommands;
    CommandRouter m_router;
    std::unique_ptr<Settings> m_settings;
    int m_previewPages = 0;
    std::optional<DocTemplate> m_template;

    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frameTarget;
    QPointer<QtFrameWindow> m_frame;
    std::unique_ptr<View> m_view;
    std::unique_ptr<QtPrintFramework> m_print;
    App* m_app = nullptr;
};

} // namespace quorby
