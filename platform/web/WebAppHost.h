// The application framework in the browser: the shared host logic on the page's menu bar, game canvas,
// in-page dialogs and local storage. The page runs one event at a time through the entries below, so
// the game's one thread stays one; a cue or a message box suspends an entry, and the page holds every
// event that arrives meanwhile until the entry has returned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/HostCore.h"
#include "platform/web/WebPrintFramework.h"
#include "platform/web/WebShell.h"
#include "platform/web/WebViewWindow.h"

namespace quorby {

class WebAppHost final : private HostWindows {
  public:
    WebAppHost(std::string appName, SoundPlayer& sound);
    ~WebAppHost() override;
    WebAppHost(const WebAppHost&) = delete;
    WebAppHost& operator=(const WebAppHost&) = delete;

    AppFramework& Framework() { return m_core; }
    SystemClock& GetClock() { return m_core.GetClock(); }

    // Start-up: the frame appears with its first repaint. The canvas's size comes first.
    void Run(App& app, int width, int height);
    // A warning box in UTF-8 above the running game; none once the run has ended.
    void Warn(std::string_view utf8Text);

    // The page's events, each one entry.
    void Resize(int width, int height);
    void Paint();
    // A key with its modifiers (FSHIFT, FCONTROL, FALT): an accelerator runs its command; other keys
    // without Alt go to the view.
    void KeyDown(unsigned virtualKey, unsigned modifiers, bool repeat);
    void Press(int x, int y);
    void Tick(int id);
    // A menu entry chosen.
    void Command(int id);
    // The print preview's canvas size in device pixels, and its buttons.
    void PreviewResize(int width, int height);
    void PreviewCommand(int button);
    // Draws the printed page anew: the page asks after an entry, once the screen has been shown.
    void KeepPrintedPage();
    // The page is going away (closed, reloaded, left): the setting is written as at the desktop's
    // orderly end, which closing its window is. The game stays, for a page the browser brings back.
    void PageLeft();

  private:
    // After every entry the menu shows the commands' enabled states as the route answers them now, and
    // the printed page is to be drawn anew.
    void AfterEntry();
    // Keys and menus send commands only while the view shows.
    bool FrameCommandsActive() const { return m_running && !(m_print && m_print->IsPreviewOpen()); }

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
    WebShell m_shell;
    SoundPlayer& m_sound;
    WebViewWindow m_view;
    const FrameResources* m_resources = nullptr;
    std::vector<int> m_menuCommands;
    std::unique_ptr<WebPrintFramework> m_print;
    bool m_running = false;
    bool m_shown = false; // the frame is shown: before, a repaint waits for the showing
    // Last: it goes first, while the windows it uses are still there.
    HostCore m_core;
};

} // namespace quorby
