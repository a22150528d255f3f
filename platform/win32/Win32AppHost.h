// The application framework on Windows: the shared host logic on Win32 windows, dialogs, the registry
// and the print framework, with a message loop that runs the frame's accelerators.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/HostCore.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32FrameWindow.h"
#include "platform/win32/Win32PrintFramework.h"
#include "platform/win32/Win32Shell.h"

namespace quorby {

class Win32AppHost final : private HostWindows {
  public:
    // instance: the module that holds the resources; arguments: the command line's operands (UTF-8).
    Win32AppHost(HINSTANCE instance, std::string appName, SoundPlayer& sound,
                 std::vector<std::string> arguments);
    ~Win32AppHost() override;
    Win32AppHost(const Win32AppHost&) = delete;
    Win32AppHost& operator=(const Win32AppHost&) = delete;

    // What the application object is built with.
    AppFramework& Framework() { return m_core; }
    // The dialog resource that shows a template (the About box is both a table and a resource).
    void MapDialogResource(const DialogTemplate& dialog, int resourceId);
    SystemClock& GetClock() { return m_core.GetClock(); }

    // Start-up, message loop and orderly end; returns the process's exit status.
    int Run(App& app);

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

    HINSTANCE m_instance;
    std::string m_appName;
    Win32Shell m_shell;
    Win32FileDialogs m_fileDialogs;
    Win32Files m_files;
    SoundPlayer& m_sound;
    std::map<const DialogTemplate*, int> m_dialogResources;
    std::unique_ptr<Win32FrameWindow> m_frame;
    std::unique_ptr<Win32PrintFramework> m_print;
    // Last: it goes first, while the frame it uses is still there.
    HostCore m_core;
};

} // namespace quorby
