// The main frame window on Qt: a menu bar over the one view and the accelerator keys. Its keeper gives it
// the window style it asked for and holds a frame without sizing border, system menu and caption
// buttons maximized and in place. While the print preview shows, its pane takes the place of the menu
// bar and the view, and a close request ends the preview only.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <span>

#include "platform/framework/Application.h"
#include "platform/framework/CommandRouter.h"
#include "platform/qt/desktop/AltTapGuard.h"
#include "platform/qt/desktop/FrameKeeper.h"
#include "platform/qt/framework/QtViewWidget.h"
#include "platform/qt/print/QtPreviewFrame.h"

namespace quorby {

class QtFrameWindow final : public QMainWindow, public QtPreviewFrame {
    Q_OBJECT

  public:
    QtFrameWindow(std::uint32_t style, CommandRouter& router);
    ~QtFrameWindow() override;

    QtViewWidget& ViewWidget() { return *m_view; }
    std::uint32_t Style() const { return m_style; }

    void BuildMenus(std::span<const Menu> menus);
    void BuildAccelerators(std::span<const Accelerator> accelerators);
    // Asks every menu entry's update handler, as before its menu opens.
    void UpdateMenu(QMenu& menu);

    // Puts the menu bar into keyboard selection, as a tap of Alt does (F10's job).
    void SelectMenuBar();

    // Fills the screen's available area and shows maximized; works without a window manager too.
    void ShowMaximizedOnScreen();

    // The window-manager side of the frame: its hints, its place and state, and its caption strip.
    FrameKeeper& Keeper() { return *m_keeper; }

    // QtPreviewFrame
    QWidget& FrameWidget() override { return *this; }
    void SetPreviewPane(QWidget* pane) override { m_pane = pane; }

    // Hiding lets the keeper give up what must go before the native window.
    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // PreviewHost
    bool IsMenuBarShown() const override;
    void ShowMenuBar(bool shown) override;
    void ShowPreviewPane(bool shown) override;
    // Runs a command of the menus or the keys, none while the preview shows.
    void RunFrameCommand(int id);

    std::uint32_t m_style;
    CommandRouter& m_router;
    std::unique_ptr<FrameKeeper> m_keeper;
    std::unique_ptr<AltTapGuard> m_altGuard;
    QtViewWidget* m_view;
    QWidget* m_pane = nullptr;
};

// The command id an action of the frame sends; 0 for none.
int CommandIdOf(const QAction& action);
// A separator line of a menu, the leading one included.
bool IsSeparatorItem(const QAction& action);

} // namespace quorby
