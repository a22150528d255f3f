// The application framework on Qt: runs the application object's start-up, creates document, frame and
// view from the template, routes commands (view, document, frame, application, then the framework's
// own), carries out the document commands and keeps the preview page count of the settings.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/qt/framework/CommandRouter.h"
#include "platform/qt/framework/QtFileDialogs.h"
#include "platform/qt/framework/QtFrameWindow.h"
#include "platform/qt/framework/QtShell.h"
#include "platform/qt/framework/SystemClock.h"
#include "platform/qt/print/QtPrintFramework.h"

namespace quorby {

// Makes the print framework of a frame; it may read and change the preview page count through the app.
using PrintFrameworkFactory =
    std::function<std::unique_ptr<PrintFramework>(QMainWindow& frame, AppFramework& app)>;

// The framework's own texts.
inline constexpr std::string_view SETTINGS_SECTION = "Settings";
inline constexpr std::string_view PREVIEW_PAGES_ENTRY = "PreviewPages";
inline constexpr std::string_view UNTITLED_NAME = "Untitled";
inline constexpr std::string_view ALL_FILES_FILTER = "All Files (*.*)";
inline constexpr std::string_view FAILED_EMPTY_DOC_TEXT = "Failed to create empty document.";

class QtAppHost final : public AppFramework, private CommandRouter, private CommandTarget {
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
    void RunCommand(int id) override;
    bool IsCommandEnabled(int id) override;

    // What the user sees, for tests.
    QtFrameWindow* Frame() const { return m_frame.data(); }
    View* GetView() const { return m_view.get(); }
    const std::string& DocumentTitle() const { return m_docTitle; }
    const std::string& DocumentPath() const { return m_docPath; }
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

    // The framework's command handlers.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnAppExit();

  private:
    // The framework's own link at the end of the route.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CmdUI& ui) override;

    bool CreateDocumentAndFrame();
    bool OpenDocumentFile(const std::string& path);
    bool SaveDocumentAs(const QString& proposed);
    bool SaveDocumentTo(const std::string& path);
    void SetDocumentName(const std::string& path);
    void UpdateFrameTitle();
    void ReportFileProblem(bool saving, const std::string& path, const QString& problem);
    std::string DocStringPart(int index) const;
    QWidget* Owner() const;

    std::string m_appName;
    SoundPlayer& m_sound;
    std::vector<std::string> m_arguments;
    LcgRandom m_random;
    SystemClock m_clock;
    QtShell m_shell;
    QtFileDialogs m_fileDialogs;
    std::unique_ptr<Settings> m_settings;
    int m_previewPages = 0;
    std::optional<DocTemplate> m_template;

    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frameTarget;
    QPointer<QtFrameWindow> m_frame;
    std::unique_ptr<View> m_view;
    std::unique_ptr<QtPrintFramework> m_print;
    App* m_app = nullptr;

    std::string m_docTitle;
    std::string m_docPath;
    // A name that came from File Open: saving there would empty a file the user never saved from here.
    bool m_docNameFromOpen = false;
};

// A stored preview page count the preview can use: 1 to MAX_PREVIEW_PAGES; anything else is absent (0).
int UsablePreviewPages(std::optional<int> stored);

} // namespace quorby
