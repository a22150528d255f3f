#include "platform/qt/framework/QtFrameWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "platform/qt/desktop/MotifHints.h"
#include "platform/qt/desktop/X11Window.h"
#include "platform/qt/framework/KeyMap.h"
#include "platform/qt/framework/QtShell.h"

namespace quorby {

namespace {

const char* const kCommandProperty = "quorbyCommand";
const char* const kSeparatorProperty = "quorbySeparator";

// Qt drops a separator at the top of a menu even when separators are not collapsible, so a menu that
// begins with one gets a line of its own, drawn in the separators' colour.
void AddLeadingSeparator(QMenu& popup) {
    auto* holder = new QWidget(&popup);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(4, 3, 4, 3);
    auto* line = new QFrame(holder);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    layout->addWidget(line);
    auto* action = new QWidgetAction(&popup);
    action->setDefaultWidget(holder);
    action->setEnabled(false);
    action->setProperty(kSeparatorProperty, true);
    popup.addAction(action);
}
// A window manager that keeps moving the frame elsewhere, or keeps refusing the maximized state, is given
// up on after this many tries in a row.
constexpr int kMaxReplaceAttempts = 3;

QtFrameWindow::Desktop DetectDesktop() {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return QtFrameWindow::Desktop::Wayland;
    }
    return OnX11() && X11HasWindowManager() ? QtFrameWindow::Desktop::X11Managed
                                            : QtFrameWindow::Desktop::Bare;
}

} // namespace

int CommandIdOf(const QAction& action) {
    return action.property(kCommandProperty).toInt();
}

bool IsSeparatorItem(const QAction& action) {
    return action.isSeparator() || action.property(kSeparatorProperty).toBool();
}

QtFrameWindow::QtFrameWindow(std::uint32_t style, CommandRouter& router)
    : QMainWindow(nullptr, Qt::WindowFlags()), m_style(style), m_router(router),
      m_view(new QtViewWidget(this)), m_caption(new CaptionStrip(this)) {
    m_desktop = DetectDesktop();
    setWindowFlags(FlagsForStyle());
    setCentralWidget(m_view);
    m_caption->hide();
    // Alt+F4 closes the window: a window manager turns it into a close request, without one it
    // arrives here as a key.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_F4)));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    // F10 selects the menu bar as Alt does, so that the menus open from the keyboard either way.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this, &QtFrameWindow::SelectMenuBar);
    addAction(menuKey);
}

// The menu bar watches its window for a tap of Alt (the key's shortcut check, then its release); the
// same two events, given to the window, start its keyboard selection exactly as the key would. As from
// the window system, the press carries the modifiers from before it: none (Qt adds Alt itself).
void QtFrameWindow::SelectMenuBar() {
    if (menuBar()->actions().isEmpty()) {
        return;
    }
    QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &check);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

QtFrameWindow::~QtFrameWindow() = default;

// On Wayland the decoration is Qt's own or the compositor's, and both always show minimise, maximise and
// close buttons: a fixed frame goes without one and captions itself.
Qt::WindowFlags QtFrameWindow::FlagsForStyle() const {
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

void QtFrameWindow::BuildMenus(std::span<const Menu> menus) {
    for (const Menu& menu : menus) {
        QMenu* popup = menuBar()->addMenu(FromLatin1(menu.title));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                if (popup->actions().isEmpty()) {
                    AddLeadingSeparator(*popup);
                } else {
                    popup->addSeparator();
                }
                continue;
            }
            // The text after the tab is shown as the shortcut column; the keys themselves are the
            // accelerator table's.
            QAction* action = popup->addAction(FromLatin1(item.text));
            action->setProperty(kCommandProperty, item.id);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { m_router.RunCommand(id); });
        }
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdateMenu(*popup); });
        UpdateMenu(*popup);
    }
}

void QtFrameWindow::UpdateMenu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const int id = CommandIdOf(*action);
        if (id != 0) {
            action->setEnabled(m_router.IsCommandEnabled(id));
        }
    }
}

// Each key runs its command through the route, which asks the update handler first.
void QtFrameWindow::BuildAccelerators(std::span<const Accelerator> accelerators) {
    for (const Accelerator& accelerator : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(ShortcutFor(accelerator));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty(kCommandProperty, accelerator.id);
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { m_router.RunCommand(id); });
        addAction(action);
    }
}

// Without a window manager the maximized state is never applied, so the geometry is the available
// area before the first show; the window is activated so that keys reach it. A window manager or a
// compositor sizes a maximized frame itself: a fixed size of the frame's own would contradict it (a
// Wayland compositor ends a client whose surface does not match the maximized size it configured).
void QtFrameWindow::ShowMaximizedOnScreen() {
    if (const QRect area = AvailableArea(); !area.isEmpty()) {
        setGeometry(area);
    }
    PrepareNativeWindow();
    // Nothing is decorated yet: the strip is laid out now, so that the view's first repaint comes at
    // the size it keeps without a window manager.
    FixSize();
    UpdateCaptionStrip();
    if ((m_style & WS_MAXIMIZE) != 0) {
        showMaximized();
    } else {
        show();
    }
    activateWindow();
    raise();
    m_view->setFocus(Qt::ActiveWindowFocusReason);
}

bool QtFrameWindow::IsFixed() const {
    return (m_style & WS_MAXIMIZE) != 0 && (m_style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0;
}

QRect QtFrameWindow::AvailableArea() const {
    const QScreen* screen = this->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins QtFrameWindow::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool QtFrameWindow::HasTitleBarOfItsOwn() const {
    const QMargins m = FrameMargins();
    return m.top() > std::max({m.left(), m.right(), m.bottom()});
}

void QtFrameWindow::PrepareNativeWindow() {
    if (!OnX11()) {
        return;
    }
    winId(); // creates the native window, and with it the hints Qt writes from the window flags
    if (QWindow* window = windowHandle()) {
        SetX11MotifHints(*window, MotifHintsForStyle(m_style));
        if (m_desktop == Desktop::X11Managed && IsFixed()) {
            m_stateWatch = std::make_unique<X11StateWatch>(*window, [this] { KeepMaximized(); });
        }
    }
}

void QtFrameWindow::FixSize() {
    const QRect area = AvailableArea();
    if (!IsFixed() || m_desktop != Desktop::Bare || area.isEmpty()) {
        return;
    }
    const QSize client = area.size().shrunkBy(FrameMargins()).expandedTo(QSize(1, 1));
    if (minimumSize() != client || maximumSize() != client) {
        setFixedSize(client);
    }
}

// The move is deferred: the window manager's answer comes as a later move event, not from inside this one.
void QtFrameWindow::KeepInPlace() {
    const QRect area = AvailableArea();
    if (!IsFixed() || m_desktop == Desktop::Wayland || !isVisible() || area.isEmpty()) {
        return;
    }
    if (frameGeometry().topLeft() == area.topLeft()) {
        m_replaceAttempts = 0;
        return;
    }
    if (m_replaceAttempts >= kMaxReplaceAttempts) {
        return;
    }
    ++m_replaceAttempts;
    QTimer::singleShot(0, this, [this] {
        if (const QRect now = AvailableArea(); !now.isEmpty() && frameGeometry().topLeft() != now.topLeft()) {
            move(now.topLeft());
        }
    });
}

// Shading hides the whole client behind the title bar, and X11 window managers report it to Qt as a
// minimised window: both are undone, and the maximized state is asked for again.
void QtFrameWindow::KeepMaximized() {
    if (!IsFixed() || !isVisible() || m_remaximizePending) {
        return;
    }
    const QWindow* window = windowHandle();
    const bool shaded = m_desktop == Desktop::X11Managed && window != nullptr && X11IsShaded(*window);
    if (!shaded && isMaximized() && !isMinimized()) {
        m_remaximizeAttempts = 0;
        return;
    }
    if (m_remaximizeAttempts >= kMaxReplaceAttempts) {
        return;
    }
    ++m_remaximizeAttempts;
    m_remaximizePending = true;
    // Deferred: the window manager's answer comes as a later event, not from inside this one.
    QTimer::singleShot(0, this, [this] {
        m_remaximizePending = false;
        if (const QWindow* now = windowHandle();
            now != nullptr && m_desktop == Desktop::X11Managed && X11IsShaded(*now)) {
            X11Unshade(*now);
        }
        if (!isMaximized() || isMinimized()) {
            setWindowState(Qt::WindowMaximized);
            activateWindow();
        }
    });
}

// The strip sits above the menu bar through the window's top contents margin; the layout is brought up
// to date at once, so that the view's size is final before anything paints it.
void QtFrameWindow::UpdateCaptionStrip() {
    const bool show = (m_style & WS_CAPTION) == WS_CAPTION && !HasTitleBarOfItsOwn();
    const int height = show ? m_caption->StripHeight() : 0;
    m_caption->setGeometry(0, 0, width(), height);
    if (show == m_captionShown) {
        return;
    }
    m_captionShown = show;
    m_caption->setVisible(show);
    setContentsMargins(0, height, 0, 0);
    if (layout() != nullptr) {
        layout()->activate();
    }
}

// The decoration becomes known, or changes, with the window manager's moves and resizes.
void QtFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FixSize();
    UpdateCaptionStrip();
    KeepInPlace();
}

void QtFrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FixSize();
    UpdateCaptionStrip();
    KeepMaximized();
}

// A frame that can neither be minimised nor restored goes back to the maximized state whenever the
// window manager changes it.
void QtFrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        m_caption->update();
        return;
    }
    if (event->type() == QEvent::WindowStateChange) {
        KeepMaximized();
    }
}

} // namespace quorby
