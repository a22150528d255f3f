// The host logic every back end shares: the application object's start-up, the stored preview page
// count, the shell command that creates document, frame and view from the template, and the command route.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/CommandRouter.h"
#include "platform/framework/DocumentController.h"
#include "platform/framework/SystemClock.h"

namespace quorby {

// What a frame window gives its view: where it draws, its timers, and where its cues play.
struct FrameView {
    ViewWindow& window;
    Timer& timer;
    SoundPlayer& sound;
};

// The back end's steps: its windows, dialogs and settings store. Title and repaint are the frame's.
class HostWindows : public DocumentFrame {
  public:
    // The settings store under the organisation key, with the application's name.
    virtual std::unique_ptr<Settings> CreateSettings(std::string_view key) = 0;
    // The file dialogs offer the template's file type (either part may be empty) before all files.
    virtual void SetFileFilter(std::string_view name, std::string_view extension) = 0;
    // Creates the frame window, hidden, with the style and the template's menus, keys and icon; message
    // boxes belong to it from then on. Nothing when it cannot be created.
    virtual std::optional<FrameView> CreateFrame(const DocTemplate& docTemplate, std::uint32_t style) = 0;
    // The frame's view window delivers its events to this view; null: to none.
    virtual void SetFrameView(View* view) = 0;
    // The frame's print framework; the back end keeps it while the frame lives.
    virtual PreviewPrintFramework& CreatePrintFramework() = 0;
    // Shows the frame maximized and paints it at once; nothing without a frame.
    virtual void ShowFrame() = 0;
    // Sends the frame its close request.
    virtual void CloseFrame() = 0;
    // Returns IDOK or IDCANCEL.
    virtual int RunDialog(const DialogTemplate& dialog) = 0;
};

class HostCore final : public AppFramework {
  public:
    // appName: the frame's title while no template gives one; arguments: the command line's operands.
    HostCore(std::string appName, std::vector<std::string> arguments, HostWindows& windows, Shell& shell,
             DocumentFiles& files, DocumentDialogs& dialogs);
    ~HostCore() override;
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    // The application object's start-up; false: no window, the program ends.
    bool Start(App& app);
    // The orderly end writes the preview page count back.
    void SaveStdProfileSettings();
    // Empties the route and lets the view go before its window, so nothing calls it while it goes.
    void CloseDown();

    CommandRouter& Router() { return m_router; }
    SystemClock& GetClock() { return m_clock; }
    View* GetView() const { return m_view.get(); }
    const DocumentController& Documents() const { return m_documents; }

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
    bool CreateDocumentAndFrame();

    std::vector<std::string> m_arguments;
    HostWindows& m_windows;
    Shell& m_shell;
    LcgRandom m_random;
    SystemClock m_clock;
    DocumentController m_documents;
    FrameworkCommands m_frameworkCommands;
    CommandRouter m_router;
    std::unique_ptr<Settings> m_settings;
    int m_previewPages = 0;
    std::optional<DocTemplate> m_template;

    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frameTarget;
    std::unique_ptr<View> m_view;
    PreviewPrintFramework* m_print = nullptr;
    App* m_app = nullptr;
};

} // namespace quorby
