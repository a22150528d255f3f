// The application framework on Windows: runs the application object's start-up, creates document, frame
// and view from the template, routes commands through the shared route and document commands, keeps the
// preview page count in the registry and runs the message loop with the frame's accelerators.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/CommandRouter.h"
#include "platform/framework/DocumentController.h"
#include "platform/win32/PlaySoundPlayer.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32FrameWindow.h"
#include "platform/win32/Win32PrintFramework.h"
#include "platform/win32/Win32Shell.h"

namespace quorby {

class Win32AppHost final : public AppFramework, private DocumentFrame {
  public:
    // instance: the module that holds the resources; arguments: the command line's operands (UTF-8).
    Win32AppHost(HINSTANCE instance, std::string appName, SoundPlayer& sound,
                 std::vector<std::string> arguments);
    ~Win32AppHost() override;
    Win32AppHost(const Win32AppHost&) = delete;
    Win32AppHost& operator=(const Win32AppHost&) = delete;

    // The dialog resource that shows a template (the About box is both a table and a resource).
    void MapDialogResource(const DialogTemplate& dialog, int resourceId);
    Win32Clock& GetClock() { return m_clock; }

    // Start-up, message loop and orderly end; returns the process's exit status.
    int Run(App& app);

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

    HINSTANCE m_instance;
    std::string m_appName;
    SoundPlayer& m_sound;
    std::vector<std::string> m_arguments;
    LcgRandom m_random;
    Win32Clock m_clock;
    Win32Shell m_shell;
    Win32FileDialogs m_fileDialogs;
    Win32Files m_files;
    DocumentController m_documents;
    FrameworkCommands m_frameworkCommands;
    CommandRouter m_router;
    std::unique_ptr<Settings> m_settings;
    int m_previewPages = 0;
    std::optional<DocTemplate> m_template;
    std::map<const DialogTemplate*, int> m_dialogResources;

    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frameTarget;
    std::unique_ptr<Win32FrameWindow> m_frame;
    std::unique_ptr<View> m_view;
    std::unique_ptr<Win32PrintFramework> m_print;
    App* m_app = nullptr;
};

} // namespace quorby
