// The main frame window on Windows: the style the frame asked for, maximised as Windows maximises (its
// borders outside the work area; where Wine does not maximise a window without a sizing border, it is
// placed there all the same), the menu, icon and accelerators from the program's resources, and the
// command route for its menu and shortcuts. It cannot be moved or sized by the user; closing it ends the
// message loop. While the print
// preview shows, its pane takes the view's place and a close request ends the preview only.
#pragma once

#include <cstdint>

#include "platform/framework/CommandRouter.h"
#include "platform/framework/FramePreview.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32ViewWindow.h"

namespace quorby {

// The window rectangle of a maximised frame of this style on the work area: the client spans the area's
// width, and the caption and menu bar sit at its top.
RECT MaximisedFrame(const RECT& work, std::uint32_t style);

class Win32FrameWindow final : private PreviewHost {
  public:
    static bool RegisterClass(HINSTANCE instance, int iconId);
    Win32FrameWindow(CommandRouter& router, HINSTANCE instance) : m_router(router), m_instance(instance) {}
    ~Win32FrameWindow();
    Win32FrameWindow(const Win32FrameWindow&) = delete;
    Win32FrameWindow& operator=(const Win32FrameWindow&) = delete;

    // Creates the window hidden with the style, maximised, with menu and accelerators `resourceId`.
    bool Create(std::uint32_t style, int resourceId);
    HWND Handle() const { return m_hwnd; }
    HACCEL Accelerators() const { return m_accelerators; }
    Win32ViewWindow& View() { return m_view; }
    std::uint32_t Style() const { return m_style; }

    // Shows the window at its full size and gives the view the keyboard.
    void Show();
    void Close();

    // The print preview in the view's place, and the pane it shows there (none: no preview).
    FramePreview& Preview() { return m_preview; }
    void SetPreviewPane(HWND pane) { m_pane = pane; }

  private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Asks each item's update handler and enables or greys it.
    void UpdateMenu(HMENU menu);
    RECT MaximisedRect() const;
    void PlaceMaximised();
    // The window that fills the client: the preview's pane while it shows, else the view.
    HWND ClientChild() const;

    // PreviewHost
    bool IsMenuBarShown() const override;
    void ShowMenuBar(bool shown) override;
    void ShowPreviewPane(bool shown) override;

    CommandRouter& m_router;
    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    HACCEL m_accelerators = nullptr;
    HMENU m_menu = nullptr;
    bool m_menuDetached = false; // hidden for the preview: the window would not destroy it
    std::uint32_t m_style = 0;
    bool m_placed = false;
    Win32ViewWindow m_view;
    HWND m_pane = nullptr;
    FramePreview m_preview{*this};
};

} // namespace quorby
