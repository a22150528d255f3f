// What a fixed main frame asks of the desktop it runs on, and how it holds it there: the window flags
// and Motif hints for its style, a size of its own where no window manager sizes it, and, after a
// window manager moved, restored, minimised or shaded it, the place and the maximized state back. It
// also shows the caption strip where nothing else shows the title.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/qt/desktop/CaptionStrip.h"

namespace quorby {

class X11StateWatch;
namespace wayland {
class ServerDecorationWatch;
}

// A QObject of its own, so that a deferred step never outlives it.
class FrameKeeper final : public QObject {
    Q_OBJECT

  public:
    // Who decides the frame's size and place.
    enum class Desktop {
        Bare,       // no window manager (or an offscreen screen): the frame sizes and places itself
        X11Managed, // an X11 window manager: it holds the frame maximized
        Wayland,    // a Wayland compositor: it configures the size, and positions are its own
    };

    // The strip becomes a child of the frame; the frame outlives the keeper.
    FrameKeeper(QWidget& frame, std::uint32_t style);
    ~FrameKeeper() override;
    FrameKeeper(const FrameKeeper&) = delete;
    FrameKeeper& operator=(const FrameKeeper&) = delete;

    // The window flags that give the frame the decoration its style names.
    Qt::WindowFlags WindowFlags() const;
    // Before the first show: the available area's geometry, the native window's hints, and the size
    // and strip the view keeps without a window manager.
    void PrepareFirstShow();
    // Right after the first show, before the first frame: on Wayland, asks whether the compositor
    // decorates the frame itself.
    void Shown();
    // Before the frame is hidden, while its native window still stands.
    void AboutToHide();

    // The frame's own events, after its base class has handled them.
    void Moved();
    void Resized();
    void StateChanged();
    void TitleChanged();

    // The caption of our own, shown while nothing else shows the title.
    CaptionStrip& Caption() { return *m_caption; }
    bool CaptionShown() const { return m_captionShown; }

  private:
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
    // The client lies in the available area and covers it but for the decoration: no window manager
    // shrank or moved it.
    bool FillsArea() const;
    // True while the wait after the last request runs: it starts again, and the request waits for its end.
    bool StillChanging();
    // Sets what the window manager reads before the window is mapped: the Motif hints on X11.
    void PrepareNativeWindow();
    // True when the window's decoration has a title bar: its top margin is wider than the others.
    bool HasTitleBarOfItsOwn() const;
    // Shows or hides the caption strip for the present decoration and lays out the rest below it.
    void UpdateCaptionStrip();

    QWidget& m_frame;
    std::uint32_t m_style;
    CaptionStrip* m_caption;
    bool m_captionShown = false;
    int m_replaceAttempts = 0;    // re-placements in a row that have not yet put the frame in place
    int m_remaximizeAttempts = 0; // requests in a row for the maximized state that were not granted
    bool m_remaximizePending = false;
    Desktop m_desktop = Desktop::Bare;
    QTimer m_settle;
    std::unique_ptr<X11StateWatch> m_stateWatch;
    std::unique_ptr<wayland::ServerDecorationWatch> m_decorationWatch;
    bool m_serverDecorated = false; // a Wayland compositor draws the frame's title bar
};

} // namespace quorby
