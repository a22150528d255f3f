// The view's window on Windows: a child filling the frame's client area. Its pixels live in a memory
// bitmap of the client's size, into which the repaint and the fresh client surfaces draw; WM_PAINT shows
// the bitmap, and releasing a client surface copies what it drew to the screen at once. A handler's
// client surfaces are kept in a journal and drawn on one surface when it ends or before a cue plays,
// less what would not change the screen. Keys, single
// left presses and timer ticks go to the view; the second press of a double click does nothing. The view
// is laid out in device pixels; a very large client is laid out smaller and drawn magnified
// (ClientScaleFor), as on Linux.
#pragma once

#include <memory>
#include <set>

#include "platform/DisplayScale.h"
#include "platform/framework/DrawingJournal.h"
#include "platform/framework/ViewHandlers.h"
#include "platform/win32/GdiObjectCache.h"
#include "platform/win32/MemoryBitmap.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

class Win32ViewWindow final : public ViewWindow, public Timer, public SoundPlayer {
  public:
    // Registers the window class once.
    static bool RegisterClass(HINSTANCE instance);
    Win32ViewWindow();
    ~Win32ViewWindow() override;
    Win32ViewWindow(const Win32ViewWindow&) = delete;
    Win32ViewWindow& operator=(const Win32ViewWindow&) = delete;

    bool Create(HWND frame, HINSTANCE instance);
    HWND Handle() const { return m_hwnd; }
    // The view that receives the events; not owned.
    void SetView(View* view) { m_view = view; }
    // The whole client needs the view's repaint (File New, File Open).
    void Invalidate();
    // Runs the repaint now when it is due, and shows it (the first paint at the full size).
    void UpdateNow();

    Rect GetClientRect() override;
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override;

    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

    // The cues go to `sound` (not owned), each after what was drawn before it is on screen.
    void SetSoundPlayer(SoundPlayer* sound) { m_handlers.SetSoundPlayer(sound); }
    void PlaySoundResource(int id) override;

  private:
    class ClientSurface;
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The magnification of the client as it is now.
    ClientScale Scale() const;
    Rect DeviceClient() const;
    void OnPaint();
    void EnsureBacking();
    void RunRepaint();
    // Shows the parts of the bitmap a surface drew, in client pixels.
    void Flush(const std::vector<Rect>& drawn);
    // Draws what the handler's client surfaces recorded, and shows it.
    void DrawRecorded();
    // The bitmap's pixels are no longer what the journal drew.
    void ForgetScreen() { m_journal.ForgetScreen(); }

    HWND m_hwnd = nullptr;
    View* m_view = nullptr;
    MemoryBitmap m_backing;
    GdiObjectCache m_objects;
    bool m_needsRepaint = true;
    bool m_inRepaint = false;
    std::set<int> m_timers;
    ViewHandlers m_handlers;
    DrawingJournal m_journal;
};

} // namespace quorby
