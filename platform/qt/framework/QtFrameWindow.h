// The main frame window on Qt: a menu bar over the one view, the accelerator keys, and the window style
// the frame asked for. A frame without a sizing border, a system menu and caption buttons stays
// maximized and in place.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <span>

#include "platform/Framework.h"
#include "platform/qt/framework/CommandRouter.h"
#include "platform/qt/framework/QtViewWidget.h"

namespace quorby {

class QtFrameWindow final : public QMainWindow {
    Q_OBJECT

  public:
    QtFrameWindow(std::uint32_t style, CommandRouter& router);

    QtViewWidget& ViewWidget() { return *m_view; }
    std::uint32_t Style() const { return m_style; }

    void BuildMenus(std::span<const Menu> menus);
    void BuildAccelerators(std::span<const Accelerator> accelerators);
    // Asks every menu entry's update handler, as before its menu opens.
    void UpdateMenu(QMenu& menu);

    // Fills the screen's available area and shows maximized; works without a window manager too.
    void ShowMaximizedOnScreen();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    Qt::WindowFlags FlagsForStyle() const;

    std::uint32_t m_style;
    CommandRouter& m_router;
    QtViewWidget* m_view;
};

// The command id an action of the frame sends; 0 for none.
int CommandIdOf(const QAction& action);

} // namespace quorby
