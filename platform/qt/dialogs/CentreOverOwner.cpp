#include "platform/qt/dialogs/CentreOverOwner.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <optional>

namespace quorby {

namespace {

// A window manager that keeps putting the dialog elsewhere is left to it after this many moves.
constexpr int kMaxMoves = 3;

// The frame of a window as the window manager has made it; Qt's widget geometry learns the decoration
// only later, if at all.
QRect FrameOf(const QWindow& window) {
    return window.geometry().marginsAdded(window.frameMargins());
}

class CentreOverOwner final : public QObject {
  public:
    explicit CentreOverOwner(QWidget& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        switch (event->type()) {
        case QEvent::Show:
            m_placing = true;
            m_moves = 0;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            Place();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    // The client position that centres the frame, once the window is mapped (and so framed); none while
    // there is nothing to place.
    std::optional<QPoint> Target() const {
        const QWidget* owner =
            m_window.parentWidget() != nullptr ? m_window.parentWidget()->window() : nullptr;
        const QWindow* window = m_window.windowHandle();
        if (!m_placing || owner == nullptr || owner->windowHandle() == nullptr || window == nullptr ||
            !window->isExposed()) {
            return std::nullopt;
        }
        const QMargins margins = window->frameMargins();
        return CentredFramePosition(FrameOf(*owner->windowHandle()), FrameOf(*window).size()) +
               QPoint(margins.left(), margins.top());
    }

    // Placing ends once the decorated frame is centred: a later move is the user's.
    void Place() {
        const std::optional<QPoint> target = Target();
        if (!target) {
            return;
        }
        const QWindow* window = m_window.windowHandle();
        if (window->position() == *target) {
            m_placing = window->frameMargins().isNull(); // not framed yet: the decoration may still come
            return;
        }
        if (m_moves >= kMaxMoves) {
            m_placing = false;
            return;
        }
        ++m_moves;
        // Deferred: the window manager's answer to a move comes as a later event, not from inside this one.
        QTimer::singleShot(0, this, [this] {
            if (const std::optional<QPoint> now = Target()) {
                m_window.windowHandle()->setPosition(*now);
            }
        });
    }

    QWidget& m_window;
    bool m_placing = false;
    int m_moves = 0;
};

} // namespace

QPoint CentredFramePosition(const QRect& ownerFrame, const QSize& frame) {
    return QPoint(ownerFrame.x() + (ownerFrame.width() - frame.width()) / 2,
                  ownerFrame.y() + (ownerFrame.height() - frame.height()) / 2);
}

// Elsewhere the window system places windows itself (Wayland), or nothing frames them (offscreen).
void CentreOverOwnerWhenShown(QWidget& window) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        new CentreOverOwner(window); // the window owns it
    }
}

} // namespace quorby
