#include "platform/qt/framework/QtFrameWindow.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "platform/qt/framework/KeyMap.h"
#include "platform/qt/framework/QtShell.h"

namespace quorby {

namespace {

const char* const kCommandProperty = "quorbyCommand";

} // namespace

int CommandIdOf(const QAction& action) {
    return action.property(kCommandProperty).toInt();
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
                popup->addSeparator();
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
    QScreen* screen = this->screen();
    if (screen != nullptr) {
        setGeometry(screen->availableGeometry());
    }
    // Nothing is decorated yet: the strip is laid out now, so that the view's first repaint comes at
    // the size it keeps without a window manager.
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

bool QtFrameWindow::HasTitleBarOfItsOwn() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const int top = inner.top() - outer.top();
    const int sides = std::max(
        {inner.left() - outer.left(), outer.right() - inner.right(), outer.bottom() - inner.bottom()});
    return top > sides;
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

void QtFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    UpdateCaptionStrip();
}

void QtFrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    UpdateCaptionStrip();
}

// A frame that can neither be minimised nor restored goes back to maximized whenever the window
// manager changes its state.
void QtFrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        m_caption->update();
        return;
    }
    if (event->type() != QEvent::WindowStateChange || (m_style & WS_MAXIMIZE) == 0 ||
        (m_style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximized = (change->oldState() & Qt::WindowMaximized) != 0;
    if (wasMaximized && (!isMaximized() || isMinimized())) {
        QTimer::singleShot(0, this, [this] { setWindowState(Qt::WindowMaximized); });
    }
}

} // namespace quorby
