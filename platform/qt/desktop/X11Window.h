// What a frame asks of an X11 window manager beyond what Qt offers: the Motif hints as the style wants
// them, and the states a window manager may impose that Qt does not know (shading).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <functional>

#include "platform/qt/desktop/MotifHints.h"

namespace quorby {

// True when the program runs on X11 (the xcb platform).
bool OnX11();
// True when an EWMH window manager runs on the display: the root names a supporting window that names
// itself in turn.
bool X11HasWindowManager();

// True when a compositing manager owns the screen's _NET_WM_CM_S0 selection: windows reach the screen
// through it, not straight from their flushes.
bool X11HasCompositor();

// Replaces the window's _MOTIF_WM_HINTS, which Qt writes from its window flags when it creates the
// native window (Qt has no way to ask for a title bar without buttons).
void SetX11MotifHints(const QWindow& window, const MotifHints& hints);
// The window's _NET_WM_STATE holds _NET_WM_STATE_SHADED.
bool X11IsShaded(const QWindow& window);
// Asks the window manager to unshade the window.
void X11Unshade(const QWindow& window);
// Asks the window manager to maximize the window again, also when it still counts it as maximized after
// resizing it.
void X11Remaximize(const QWindow& window);

// Calls back whenever the window manager changes the window's _NET_WM_STATE.
class X11StateWatch final : public QAbstractNativeEventFilter {
  public:
    X11StateWatch(const QWindow& window, std::function<void()> changed);
    ~X11StateWatch() override;
    X11StateWatch(const X11StateWatch&) = delete;
    X11StateWatch& operator=(const X11StateWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    const QWindow& m_window;
    std::function<void()> m_changed;
    unsigned m_stateAtom = 0;
};

// Calls back whenever a grab takes the keyboard from the window or gives it back: the focus events with
// mode NotifyGrab or NotifyUngrab, which Qt does not pass on as a change of focus.
class X11GrabWatch final : public QAbstractNativeEventFilter {
  public:
    X11GrabWatch(const QWindow& window, std::function<void()> grabbed);
    ~X11GrabWatch() override;
    X11GrabWatch(const X11GrabWatch&) = delete;
    X11GrabWatch& operator=(const X11GrabWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    const QWindow& m_window;
    std::function<void()> m_grabbed;
};

} // namespace quorby
