#include "platform/qt/framework/QtFrameWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidgetAction>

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
} // namespace

int CommandIdOf(const QAction& action) {
    return action.property(kCommandProperty).toInt();
}

bool IsSeparatorItem(const QAction& action) {
    return action.isSeparator() || action.property(kSeparatorProperty).toBool();
}

QtFrameWindow::QtFrameWindow(std::uint32_t style, CommandRouter& router)
    : QMainWindow(nullptr, Qt::WindowFlags()), m_style(style), m_router(router),
      m_keeper(std::make_unique<FrameKeeper>(*this, style)), m_view(new QtViewWidget(this)) {
    setWindowFlags(m_keeper->WindowFlags());
    setCentralWidget(m_view);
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
    m_altGuard = std::make_unique<AltTapGuard>(*menuBar());
}

// The menu bar watches its window for a tap of Alt (the key's shortcut check, then its release); the
// same two events, given to the window, start its keyboard selection exactly as the key would. As from
// the window system, the press carries the modifiers from before it: none (Qt adds Alt itself).
void QtFrameWindow::SelectMenuBar() {
    if (menuBar()->actions().isEmpty() || menuBar()->isHidden()) {
        return;
    }
    QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &check);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

QtFrameWindow::~QtFrameWindow() = default;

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
            connect(action, &QAction::triggered, this, [this, id] { RunFrameCommand(id); });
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
        connect(action, &QAction::triggered, this, [this, id] { RunFrameCommand(id); });
        addAction(action);
    }
}

// The window is activated so that keys reach it even without a window manager.
void QtFrameWindow::ShowMaximizedOnScreen() {
    m_keeper->PrepareFirstShow();
    if ((m_style & WS_MAXIMIZE) != 0) {
        showMaximized();
    } else {
        show();
    }
    m_keeper->Shown();
    if (windowHandle() != nullptr) {
        m_altGuard->WatchX11Grabs(*windowHandle());
    }
    activateWindow();
    raise();
    m_view->setFocus(Qt::ActiveWindowFocusReason);
}

void QtFrameWindow::RunFrameCommand(int id) {
    if (Preview().FrameCommandsActive()) {
        m_router.RunCommand(id);
    }
}

bool QtFrameWindow::IsMenuBarShown() const {
    return !menuBar()->isHidden();
}

void QtFrameWindow::ShowMenuBar(bool shown) {
    menuBar()->setVisible(shown);
}

// The pane covers the menu bar's and the view's place, below a caption strip of our own. The hidden view
// keeps its size, and repaints when it shows again, its place in the window's pixels having been the
// pane's.
void QtFrameWindow::ShowPreviewPane(bool shown) {
    if (m_pane == nullptr) {
        return;
    }
    if (shown) {
        m_view->hide();
        m_pane->setGeometry(contentsRect());
        m_pane->show();
        m_pane->raise();
        m_pane->setFocus(Qt::OtherFocusReason);
    } else {
        m_pane->hide();
        m_view->show();
        m_view->setFocus(Qt::OtherFocusReason);
    }
    activateWindow(); // without a window manager nothing else gives the window the keyboard back
}

// Alt+F4, the window manager's close and File > Exit all come here.
void QtFrameWindow::closeEvent(QCloseEvent* event) {
    if (Preview().TakeCloseRequest()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void QtFrameWindow::setVisible(bool visible) {
    if (!visible) {
        m_keeper->AboutToHide();
    }
    QMainWindow::setVisible(visible);
}

void QtFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    m_altGuard->WindowManagerActed();
    m_keeper->Moved();
}

void QtFrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_altGuard->WindowManagerActed();
    m_keeper->Resized();
    if (m_pane != nullptr && Preview().IsOpen()) {
        m_pane->setGeometry(contentsRect());
    }
}

void QtFrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        m_keeper->TitleChanged();
    } else if (event->type() == QEvent::WindowStateChange) {
        m_altGuard->WindowManagerActed();
        m_keeper->StateChanged();
    }
}

} // namespace quorby
