// Keeps a window manager's Alt key bindings from selecting the menu bar. A window manager that takes a
// key or a button pressed with Alt (Alt+F10, Alt+F7, Alt+drag) may still let the window see Alt go down
// and up, which the menu bar reads as a lone tap of Alt. When the window manager acts on the frame while
// Alt is held, or just after its release, the tap is not one: the menu bar is not left selected.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <memory>

class QMenuBar;
class QWindow;

namespace quorby {

class X11GrabWatch;

class AltTapGuard final : public QObject {
    Q_OBJECT

  public:
    // Watches the keys the application receives; the menu bar belongs to the frame that owns the guard.
    explicit AltTapGuard(QMenuBar& menuBar);
    ~AltTapGuard() override;
    AltTapGuard(const AltTapGuard&) = delete;
    AltTapGuard& operator=(const AltTapGuard&) = delete;

    // On X11, also counts the keyboard grabs the window manager takes from the window.
    void WatchX11Grabs(const QWindow& window);
    // The window manager moved, resized or changed the state of the frame, or grabbed its keyboard.
    void WindowManagerActed();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QMenuBar> m_menuBar;
    QObject m_resetTarget; // receives the event that makes the menu bar forget a press of Alt
    bool m_altHeld = false;
    QElapsedTimer m_sinceTap; // valid after a tap of Alt that selected the menu bar
    std::unique_ptr<X11GrabWatch> m_grabWatch;
};

} // namespace quorby
