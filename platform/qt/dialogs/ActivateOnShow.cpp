#include "platform/qt/dialogs/ActivateOnShow.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "platform/qt/dialogs/CentreOverOwner.h"
#include "platform/qt/wayland/ModalDialog.h"

namespace quorby {

namespace {

// Deferred to the window's own loop: by then the window system has mapped it and can focus it. The show
// event comes before the native window is shown, and the deferred step before its first frame, which is
// when a Wayland compositor places it.
class ActivateOnShow final : public QObject {
  public:
    ActivateOnShow(QWidget& window, bool modal) : QObject(&window), m_modal(modal) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window, modal = m_modal] {
                if (QWindow* native = window->windowHandle(); modal && native != nullptr) {
                    wayland::MarkModal(*native);
                }
                window->activateWindow();
                window->raise();
            });
        }
        return false;
    }

  private:
    bool m_modal;
};

} // namespace

void ActivateWhenShown(QWidget& window) {
    new ActivateOnShow(window, false); // the window owns it
    CentreOverOwnerWhenShown(window);
}

// The owner is activated again when the loop ends, as a window manager would do for it.
int ExecActivated(QDialog& dialog) {
    new ActivateOnShow(dialog, true);
    CentreOverOwnerWhenShown(dialog);
    const QPointer<QWidget> owner =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return result;
}

} // namespace quorby
