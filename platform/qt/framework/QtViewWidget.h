// The view's window on Qt: the repaint and the fresh client surfaces draw straight into the window's
// backing store, in device pixels, and only what they touched is shown: at the end of the handler that
// drew it, or before a cue blocks the thread. Hands the view its keys, left presses and timer ticks. A
// very large client is drawn magnified (ClientScaleFor).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/DisplayScale.h"
#include "platform/Services.h"
#include "platform/framework/View.h"
#include "platform/qt/draw/TextCaches.h"

namespace quorby {

class QtViewWidget final : public QWidget, public ViewWindow, public Timer, public SoundPlayer {
    Q_OBJECT

  public:
    explicit QtViewWidget(QWidget* parent = nullptr);
    ~QtViewWidget() override;

    // The view that receives the events; not owned.
    void SetView(View* view) { m_view = view; }
    // The whole client needs the view's repaint (File New, File Open).
    void Invalidate();

    Rect GetClientRect() override;
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override;

    // The cues go to `sound` (not owned), each after what was drawn before it is on screen.
    void SetSoundPlayer(SoundPlayer* sound) { m_sound = sound; }
    void PlaySoundResource(int id) override;

    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    bool IsTimerRunning(int id) const { return m_timers.contains(id); }

    // A copy of what the screen shows, for tests and screenshots; its pixels are the widget's device
    // pixels (the backing store's while the window is shown).
    QImage BackingImage() const;
    // The game's client in device pixels and the magnification of its drawing, for the present size.
    ClientScale Scale() const;
    // How many times the view's repaint ran, and how many times client surfaces' drawing was shown.
    int RepaintCount() const { return m_repaintCount; }
    int ShowCount() const { return m_showCount; }
    // The text the screen keeps between drawings.
    TextCaches& KeptText() { return m_keptText; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The view shows no focus, so gaining or losing it repaints nothing (Qt's default repaints the
    // whole widget: a second full copy of the image right after the first paint).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    class ClientSurface;
    // Holds the showing of client surfaces' drawing for the length of a handler of the view, so that
    // its surfaces (a tick's erase and next showing) are shown together.
    class HeldShowing;
    // Shows what the client surfaces drew while the showing was held.
    void ShowDrawn();

    // One painter on the view's pixels serves every open surface; they nest, each restoring the
    // painter's state when it goes.
    QPainter& AcquirePainter();
    void ReleasePainter();
    // Points the painter's image at the view's pixels: the backing store's, or before the window has
    // one, an image of the widget's own.
    void BeginTarget();
    // Fills the target's device pixels beyond the magnified client with the default background.
    void FillUncovered(const ClientScale& scale);
    // Shows the touched pixels: the backing store's paint ends and just they are flushed.
    void EndTarget();
    // The client rectangle `rc` (logical pixels) was drawn on.
    void Touch(const Rect& rc);
    void RunRepaint();
    // The backing store's image while the window is shown and the store is an image, else null.
    QImage* StoreImage() const;
    // Whether the store's memory is other than when last drawn on (then it holds nothing of the view).
    bool StoreMoved(const QImage& store);
    // The widget's rectangle in the backing store's device pixels.
    QRect DeviceRect() const;
    // A widget position as the view's client coordinates.
    Point ToClient(QPointF position) const;

    View* m_view = nullptr;
    QImage m_target;  // the view's device pixels while a surface draws: shares the store's memory
    QImage m_scratch; // the view's pixels while the window has no backing store
    QImage* m_paintTarget = nullptr; // the one of the two the painter is on
    QPainter m_painter;
    TextCaches m_keptText;
    std::vector<QRect> m_touched; // device pixels of the target drawn on since the painter began
    bool m_storePainting = false;
    const uchar* m_storeBits = nullptr; // the store's memory when last drawn on: new memory needs a repaint
    QSize m_storeSize;
    int m_openSurfaces = 0;
    int m_heldShowings = 0;
    SoundPlayer* m_sound = nullptr;
    bool m_needsRepaint = true;
    bool m_inPaint = false;
    int m_repaintCount = 0;
    int m_showCount = 0;
    std::map<int, int> m_timers; // view timer id -> Qt timer id
};

} // namespace quorby
