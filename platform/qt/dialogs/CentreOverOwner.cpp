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
// A frame still being built is looked at again this often, for at most two seconds.
constexpr int kRetryMilliseconds = 50;
constexpr int kMaxRetries = 40;

// The frame of a window as the window manager has made it; Qt's widget geometry learns the decoration
// only later, if at all. None while the frame is still being built: a window manager may first make
// it 1 by 1 pixel, which Qt reports as negative margins.
std::optional<QRect> FrameOf(const QWindow& window) {
    const QMargins m = window.frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) {
        return std::nullopt;
    }
    return window.geometry().marginsAdded(m);
}

class CentreOverOwner final : public QObject {
  public:
    explicit CentreOverOwner(QWidget& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
        m_retry.setSingleShot(true);
        m_retry.setInterval(kRetryMilliseconds);
        connect(&m_retry, &QTimer::timeout, this, [this] { Place(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        switch (event->type()) {
        case QEvent::Show:
            m_placing = true;
            m_moves = 0;
            m_retries = 0;
            m_centredAt.reset();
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
        const std::optional<QRect> ownerFrame = FrameOf(*owner->windowHandle());
        const std::optional<QRect> frame = FrameOf(*window);
        if (!ownerFrame || !frame) {
            return std::nullopt;
        }
        return CentredFramePosition(*ownerFrame, frame->size()) +
               (window->geometry().topLeft() - frame->topLeft());
    }

    // Placing ends once the decorated frame has stayed centred for a while: a later move is the user's.
    void Place() {
        const std::optional<QPoint> target = Target();
        if (!target) {
            // The window manager builds the frame without telling the widget: it is looked at again.
            const QWindow* window = m_window.windowHandle();
            if (m_placing && window != nullptr && window->isExposed() && m_retries++ < kMaxRetries) {
                m_retry.start();
            }
            return;
        }
        const QWindow* window = m_window.windowHandle();
        if (window->position() == *target) {
            if (window->frameMargins().isNull()) {
                return; // not framed yet: the decoration may still come
            }
            // Centred, but the window manager may still redecorate the frame around the unmoved client
            // (fluxbox resizes a dialog's title bar and handle after mapping it): it is looked at again.
            if (m_centredAt != *target) {
                m_centredAt = *target;
                m_retries = 0;
            }
            LookAgain();
            return;
        }
        if (m_centredAt && window->position() != *m_centredAt) {
            // Moved since it was centred: the user's move, or a place the window system reports in passing
            // while it redecorates. It is left where it is.
            LookAgain();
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

    // The centred frame is looked at again after a while, for at most as long as a frame being built.
    void LookAgain() {
        if (m_retry.isActive()) {
            return;
        }
        if (m_retries++ < kMaxRetries) {
            m_retry.start();
        } else {
            m_placing = false;
        }
    }

    QWidget& m_window;
    QTimer m_retry;
    bool m_placing = false;
    int m_moves = 0;
    int m_retries = 0;
    std::optional<QPoint> m_centredAt; // where the client was when its frame was last centred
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
