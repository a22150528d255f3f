#include "platform/qt/framework/QtFrameWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindowStateChangeEvent>
#include <algorithm>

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
// A window manager that keeps moving the frame elsewhere is given up on after this many tries in a row.
constexpr int kMaxReplaceAttempts = 3;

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

Qt::WindowFlags QtFrameWindow::FlagsForStyle() const {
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
// area before the first show; the window is activated so that keys reach it.
void QtFrameWindow::ShowMaximizedOnScreen() {
    if (const QRect area = AvailableArea(); !area.isEmpty()) {
        setGeometry(area);
    }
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

void QtFrameWindow::FixSize() {
    const QRect area = AvailableArea();
    if (!IsFixed() || area.isEmpty()) {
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
    if (!IsFixed() || !isVisible() || area.isEmpty()) {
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
}

// A frame that can neither be minimised nor restored goes back to its state whenever the window manager
// changes it: out of the minimised state always, and back to maximized when it was.
void QtFrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        m_caption->update();
        return;
    }
    if (event->type() != QEvent::WindowStateChange || !IsFixed()) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximized = (change->oldState() & Qt::WindowMaximized) != 0;
    if (isMinimized() || (wasMaximized && !isMaximized())) {
        const Qt::WindowStates wanted =
            wasMaximized || isMaximized() ? Qt::WindowMaximized : Qt::WindowNoState;
        QTimer::singleShot(0, this, [this, wanted] {
            setWindowState(wanted);
            activateWindow();
        });
    }
}

} // namespace quorby
