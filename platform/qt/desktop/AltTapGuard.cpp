#include "platform/qt/desktop/AltTapGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "platform/qt/desktop/X11Window.h"

namespace quorby {

namespace {

// The window manager's answer to the key that went with Alt can reach the window after Alt's release:
// an action this soon after a tap undoes the selection the tap made.
constexpr qint64 kLateActionMs = 1000;

bool IsLoneAlt(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta) &&
           (key.modifiers() & ~(Qt::KeypadModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

} // namespace

AltTapGuard::AltTapGuard(QMenuBar& menuBar) : m_menuBar(&menuBar) {
    qApp->installEventFilter(this);
}

AltTapGuard::~AltTapGuard() {
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void AltTapGuard::WatchX11Grabs(const QWindow& window) {
    if (OnX11() && !m_grabWatch) {
        m_grabWatch = std::make_unique<X11GrabWatch>(window, [this] { WindowManagerActed(); });
    }
}

void AltTapGuard::WindowManagerActed() {
    if (m_altHeld) {
        // The menu bar gives up a pending tap on any change of activation it sees while Alt is down.
        m_altHeld = false;
        QEvent reset(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&m_resetTarget, &reset);
        return;
    }
    if (m_sinceTap.isValid() && m_sinceTap.elapsed() < kLateActionMs && m_menuBar != nullptr &&
        m_menuBar->activeAction() != nullptr && QApplication::activePopupWidget() == nullptr) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_menuBar, &escape);
    }
    m_sinceTap.invalidate();
}

// Only looks; every event goes on as it came.
bool AltTapGuard::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (IsLoneAlt(*key)) {
            if (!key->isAutoRepeat()) {
                m_altHeld = true;
                m_sinceTap.invalidate();
            }
        } else {
            m_altHeld = false;
            m_sinceTap.invalidate();
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (m_altHeld && IsLoneAlt(*key) && !key->isAutoRepeat()) {
            m_altHeld = false;
            m_sinceTap.start();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        m_altHeld = false;
        m_sinceTap.invalidate();
        break;
    default:
        break;
    }
    return false;
}

} // namespace quorby
