#include "platform/qt/dialogs/ActivateOnShow.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "platform/qt/dialogs/CentreOverOwner.h"

namespace quorby {

namespace {

// Deferred to the window's own loop: by then the window system has mapped it and can focus it.
class ActivateOnShow final : public QObject {
  public:
    explicit ActivateOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] {
                window->activateWindow();
                window->raise();
            });
        }
        return false;
    }
};

} // namespace

void ActivateWhenShown(QWidget& window) {
    new ActivateOnShow(window); // the window owns it
    CentreOverOwnerWhenShown(window);
}

// The owner is activated again when the loop ends, as a window manager would do for it.
int ExecActivated(QDialog& dialog) {
    ActivateWhenShown(dialog);
    const QPointer<QWidget> owner =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return result;
}

} // namespace quorby
