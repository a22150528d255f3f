#include "platform/qt/desktop/FrameKeeper.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/framework/Application.h"
#include "platform/qt/desktop/MotifHints.h"
#include "platform/qt/desktop/X11Window.h"
#include "platform/qt/log/LogCategories.h"
#include "platform/qt/wayland/ServerDecoration.h"

namespace quorby {

namespace {

// A window manager that keeps moving the frame elsewhere, or keeps refusing the maximized state, is given
// up on after this many tries in a row.
constexpr int kMaxReplaceAttempts = 5;
// After a request, and while the window manager goes on changing the frame (the user drags it, or the
// window manager answers in several steps), the next one waits until the frame has been left alone for
// this long: requests sent during a drag are refused, or fought over.
constexpr int kSettleMilliseconds = 400;

FrameKeeper::Desktop DetectDesktop() {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        qCInfo(logDesktop, "a Wayland compositor: it sizes the window");
        return FrameKeeper::Desktop::Wayland;
    }
    if (OnX11() && X11HasWindowManager()) {
        qCInfo(logDesktop, "an X11 window manager: it holds the window maximized");
        return FrameKeeper::Desktop::X11Managed;
    }
    qCInfo(logDesktop, "no window manager (platform %s): the window sizes and places itself",
           qUtf8Printable(QGuiApplication::platformName()));
    return FrameKeeper::Desktop::Bare;
}

} // namespace

FrameKeeper::FrameKeeper(QWidget& frame, std::uint32_t style)
    : m_frame(frame), m_style(style), m_caption(new CaptionStrip(&frame)), m_desktop(DetectDesktop()) {
    m_caption->hide();
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        KeepMaximized();
        KeepInPlace();
    });
}

// Every change of the frame during the wait starts it anew, so it ends only once the window manager is
// done.
bool FrameKeeper::StillChanging() {
    if (!m_settle.isActive()) {
        return false;
    }
    m_settle.start();
    return true;
}

FrameKeeper::~FrameKeeper() = default;

// On Wayland the decoration is Qt's own or the compositor's, and both always show minimise, maximise and
// close buttons: a fixed frame goes without one and captions itself.
Qt::WindowFlags FrameKeeper::WindowFlags() const {
    if (m_desktop == Desktop::Wayland && IsFixed()) {
        return Qt::Window | Qt::FramelessWindowHint;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((m_style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if ((m_style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((m_style & WS_MINIMIZEBOX) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((m_style & WS_MAXIMIZEBOX) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Without a window manager the maximized state is never applied, so the geometry is the available
// area before the first show. A window manager or a compositor sizes a maximized frame itself: a fixed
// size of the frame's own would contradict it (a Wayland compositor ends a client whose surface does
// not match the maximized size it configured).
void FrameKeeper::PrepareFirstShow() {
    if (const QRect area = AvailableArea(); !area.isEmpty()) {
        m_frame.setGeometry(area);
    }
    PrepareNativeWindow();
    // Nothing is decorated yet: the strip is laid out now, so that the view's first repaint comes at
    // the size it keeps without a window manager.
    FixSize();
    UpdateCaptionStrip();
}

// Only a frame that captions itself asks: the answer decides whether the strip is shown.
void FrameKeeper::Shown() {
    QWindow* window = m_frame.windowHandle();
    if (m_desktop != Desktop::Wayland || (m_style & WS_CAPTION) != WS_CAPTION || window == nullptr ||
        m_decorationWatch) {
        return;
    }
    m_decorationWatch = std::make_unique<wayland::ServerDecorationWatch>(*window, [this](bool decorated) {
        qCInfo(logDesktop, decorated ? "the compositor decorates the window: no caption strip"
                                     : "the compositor leaves the decoration to the window: caption strip");
        m_serverDecorated = decorated;
        UpdateCaptionStrip();
    });
}

// A Wayland toplevel may not go before its decoration object.
void FrameKeeper::AboutToHide() {
    if (m_decorationWatch) {
        m_decorationWatch->Release();
    }
}

bool FrameKeeper::IsFixed() const {
    return (m_style & WS_MAXIMIZE) != 0 && (m_style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0;
}

QRect FrameKeeper::AvailableArea() const {
    const QScreen* screen = m_frame.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameKeeper::FrameMargins() const {
    const QRect outer = m_frame.frameGeometry();
    const QRect inner = m_frame.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool FrameKeeper::HasTitleBarOfItsOwn() const {
    const QMargins m = FrameMargins();
    return m.top() > std::max({m.left(), m.right(), m.bottom()});
}

void FrameKeeper::PrepareNativeWindow() {
    if (!OnX11()) {
        return;
    }
    m_frame.winId(); // creates the native window, and with it the hints Qt writes from the window flags
    if (QWindow* window = m_frame.windowHandle()) {
        SetX11MotifHints(*window, MotifHintsForStyle(m_style));
        if (m_desktop == Desktop::X11Managed && IsFixed()) {
            m_stateWatch = std::make_unique<X11StateWatch>(*window, [this] { KeepMaximized(); });
        }
    }
}

void FrameKeeper::FixSize() {
    const QRect area = AvailableArea();
    if (!IsFixed() || m_desktop != Desktop::Bare || area.isEmpty()) {
        return;
    }
    const QSize client = area.size().shrunkBy(FrameMargins()).expandedTo(QSize(1, 1));
    if (m_frame.minimumSize() != client || m_frame.maximumSize() != client) {
        qCInfo(logDesktop, "the window's size is fixed at %dx%d, the screen's available area", client.width(),
               client.height());
        m_frame.setFixedSize(client);
    }
}

// The move is deferred: the window manager's answer comes as a later move event, not from inside this one.
void FrameKeeper::KeepInPlace() {
    const QRect area = AvailableArea();
    if (!IsFixed() || m_desktop == Desktop::Wayland || !m_frame.isVisible() || area.isEmpty()) {
        return;
    }
    // A maximized frame that fills the area is where the window manager wants it (its borders may lie
    // past the screen's edge); one that a window manager will not move back is maximized again once the
    // window manager has let it be.
    if (m_frame.frameGeometry().topLeft() == area.topLeft() || (m_frame.isMaximized() && FillsArea())) {
        m_replaceAttempts = 0;
        return;
    }
    if (StillChanging()) {
        return;
    }
    if (m_replaceAttempts >= kMaxReplaceAttempts) {
        if (m_replaceAttempts++ == kMaxReplaceAttempts) {
            qCWarning(logDesktop, "the window manager keeps moving the window: left at %d,%d",
                      m_frame.frameGeometry().x(), m_frame.frameGeometry().y());
        }
        return;
    }
    ++m_replaceAttempts;
    m_settle.start();
    qCInfo(logDesktop, "the window was moved to %d,%d: moved back to %d,%d", m_frame.frameGeometry().x(),
           m_frame.frameGeometry().y(), area.x(), area.y());
    QTimer::singleShot(0, this, [this] {
        if (const QRect now = AvailableArea();
            !now.isEmpty() && m_frame.frameGeometry().topLeft() != now.topLeft()) {
            m_frame.move(now.topLeft());
        }
    });
}

// Shading hides the whole client behind the title bar, and X11 window managers report it to Qt as a
// minimised window: both are undone, and the maximized state is asked for again.
void FrameKeeper::KeepMaximized() {
    if (!IsFixed() || !m_frame.isVisible() || m_remaximizePending) {
        return;
    }
    const QWindow* window = m_frame.windowHandle();
    const bool shaded = m_desktop == Desktop::X11Managed && window != nullptr && X11IsShaded(*window);
    if (!shaded && m_frame.isMaximized() && !m_frame.isMinimized() && FillsArea()) {
        m_remaximizeAttempts = 0;
        return;
    }
    if (StillChanging()) {
        return;
    }
    if (m_remaximizeAttempts >= kMaxReplaceAttempts) {
        if (m_remaximizeAttempts++ == kMaxReplaceAttempts) {
            qCWarning(logDesktop, "the window manager keeps the window from being maximized: given up");
        }
        return;
    }
    ++m_remaximizeAttempts;
    m_settle.start();
    qCInfo(logDesktop, "the window was %s: maximized again",
           shaded                   ? "shaded"
           : m_frame.isMinimized()  ? "minimised"
           : !m_frame.isMaximized() ? "restored"
                                    : "resized");
    m_remaximizePending = true;
    // Deferred: the window manager's answer comes as a later event, not from inside this one.
    QTimer::singleShot(0, this, [this] {
        m_remaximizePending = false;
        if (const QWindow* now = m_frame.windowHandle();
            now != nullptr && m_desktop == Desktop::X11Managed && X11IsShaded(*now)) {
            X11Unshade(*now);
        }
        if (!m_frame.isMaximized() || m_frame.isMinimized()) {
            m_frame.setWindowState(Qt::WindowMaximized);
            m_frame.activateWindow();
        } else if (const QWindow* now = m_frame.windowHandle(); now != nullptr && !FillsArea()) {
            X11Remaximize(*now);
        }
    });
}

// A window manager may resize or move a maximized frame and go on calling it maximized (fluxbox after a
// script's resize, kwin and xfwm4 after a resize by the mouse). The client must lie in the available area
// and cover it but for the decoration (which a window manager may also push past the screen's edge). The
// decoration is asked of the window system: the widget's own idea of it lags behind.
bool FrameKeeper::FillsArea() const {
    const QRect area = AvailableArea();
    const QWindow* window = m_frame.windowHandle();
    if (m_desktop != Desktop::X11Managed || area.isEmpty() || window == nullptr) {
        return true;
    }
    const QMargins m = window->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) {
        return true; // the frame is still being built
    }
    const QRect client = window->geometry();
    return area.contains(client) && client.contains(area.marginsRemoved(m));
}

// The strip sits above the menu bar through the window's top contents margin; the layout is brought up
// to date at once, so that the view's size is final before anything paints it.
void FrameKeeper::UpdateCaptionStrip() {
    const bool show = (m_style & WS_CAPTION) == WS_CAPTION && !HasTitleBarOfItsOwn() && !m_serverDecorated;
    const int height = show ? m_caption->StripHeight() : 0;
    m_caption->setGeometry(0, 0, m_frame.width(), height);
    if (show == m_captionShown) {
        return;
    }
    m_captionShown = show;
    m_caption->setVisible(show);
    m_frame.setContentsMargins(0, height, 0, 0);
    if (m_frame.layout() != nullptr) {
        m_frame.layout()->activate();
    }
}

// The decoration becomes known, or changes, with the window manager's moves and resizes.
void FrameKeeper::Moved() {
    FixSize();
    UpdateCaptionStrip();
    KeepInPlace();
}

void FrameKeeper::Resized() {
    FixSize();
    UpdateCaptionStrip();
    KeepMaximized();
}

// A frame that can neither be minimised nor restored goes back to the maximized state whenever the
// window manager changes it.
void FrameKeeper::StateChanged() {
    KeepMaximized();
}

void FrameKeeper::TitleChanged() {
    m_caption->update();
}

} // namespace quorby
