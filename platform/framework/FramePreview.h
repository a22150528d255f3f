// The print preview in the main window. While it shows it takes the view's place, the menu bar is
// hidden, and the frame's menus and keys send no commands; closing it (its Close button, Escape,
// Alt+F4, any close request of the main window) brings the view, the menu bar and the keyboard back
// as they were. A back end's frame makes the platform calls.
#pragma once

#include <functional>

namespace quorby {

// The platform calls of a frame that hosts the preview.
class PreviewHost {
  public:
    virtual ~PreviewHost() = default;
    virtual bool IsMenuBarShown() const = 0;
    virtual void ShowMenuBar(bool shown) = 0;
    // True: the preview pane in the view's place, with the keyboard; false: the view, with the keyboard.
    virtual void ShowPreviewPane(bool shown) = 0;
};

class FramePreview {
  public:
    explicit FramePreview(PreviewHost& host) : m_host(host) {}
    FramePreview(const FramePreview&) = delete;
    FramePreview& operator=(const FramePreview&) = delete;

    bool IsOpen() const { return m_open; }
    // Puts the pane in the view's place and hides the menu bar; `closed` runs once it has closed.
    void Open(std::function<void()> closed);
    // Brings the view and the menu bar back as they were; nothing while it is not open.
    void Close();
    // A close request of the main window: while the preview shows, it closes the preview only. True
    // when it did, and the program goes on.
    bool TakeCloseRequest();
    // The frame's menus and accelerator keys send commands only while no preview shows.
    bool FrameCommandsActive() const { return !m_open; }

  private:
    PreviewHost& m_host;
    bool m_open = false;
    bool m_menuBarWasShown = true;
    std::function<void()> m_closed;
};

} // namespace quorby
