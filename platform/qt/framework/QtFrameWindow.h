// The main frame window on Qt: a menu bar over the one view, the accelerator keys, and the window style
// the frame asked for. A frame without a sizing border, a system menu and caption buttons stays
// maximized and in place.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>

#include "platform/framework/Application.h"
#include "platform/framework/CommandRouter.h"
#include "platform/qt/framework/CaptionStrip.h"
#include "platform/qt/framework/QtViewWidget.h"

namespace quorby {

class X11StateWatch;

class QtFrameWindow final : public QMainWindow {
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

    // Who decides the frame's size and place.
    enum class Desktop {
        Bare,       // no window manager (or an offscreen screen): the frame sizes and places itself
        X11Managed, // an X11 window manager: it holds the frame maximized
        Wayland,    // a Wayland compositor: it configures the size, and positions are its own
    };

    // The caption of our own, shown while nothing else shows the title.
    CaptionStrip& Caption() { return *m_caption; }
    bool CaptionShown() const { return m_captionShown; }

  protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Qt::WindowFlags FlagsForStyle() const;
    // A maximized frame without sizing border or caption buttons: the user can neither move, resize,
    // minimise nor restore it.
    bool IsFixed() const;
    QRect AvailableArea() const;
    // The decoration around the client, as far as it is known (none before the first show).
    QMargins FrameMargins() const;
    // Min = max size hints: the client that fills the available area inside the present decoration.
    void FixSize();
    // Puts the frame back at the available area's origin after the window manager moved it.
    void KeepInPlace();
    // Asks for the maximized state again after a window manager took it away, and undoes shading.
    void KeepMaximized();
    // Sets what the window manager reads before the window is mapped: the Motif hints on X11.
    void PrepareNativeWindow();
    // True when the window's decoration has a title bar: its top margin is wider than the others.
    bool HasTitleBarOfItsOwn() const;
    // Shows or hides the caption strip for the present decoration and lays out the rest below it.
    void UpdateCaptionStrip();

    std::uint32_t m_style;
    CommandRouter& m_router;
    QtViewWidget* m_view;
    CaptionStrip* m_caption;
    bool m_captionShown = false;
    int m_replaceAttempts = 0;    // re-placements in a row that have not yet put the frame in place
    int m_remaximizeAttempts = 0; // requests in a row for the maximized state that were not granted
    bool m_remaximizePending = false;
    Desktop m_desktop = Desktop::Bare;
    std::unique_ptr<X11StateWatch> m_stateWatch;
};

// The command id an action of the frame sends; 0 for none.
int CommandIdOf(const QAction& action);
// A separator line of a menu, the leading one included.
bool IsSeparatorItem(const QAction& action);

} // namespace quorby
