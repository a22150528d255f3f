// The view's window on Qt: the repaint and the fresh client surfaces draw straight into the window's
// backing store, in device pixels, and only what they touched is shown: at the end of the handler that
// drew it, or before a cue blocks the thread. A handler's client surfaces are kept in a journal and
// drawn at those moments, less what would not change the screen. Hands the view its keys, left presses and
// timer ticks. A very large client is drawn magnified (ClientScaleFor).
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/DisplayScale.h"
#include "platform/Services.h"
#include "platform/framework/DrawingJournal.h"
#include "platform/framework/View.h"
#include "platform/framework/ViewHandlers.h"
#include "platform/qt/draw/TextCaches.h"
#include "platform/qt/framework/FillMemory.h"
#include "platform/qt/framework/StoreCanvas.h"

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
    Size GetFullClientSize() override;

    // The cues go to `sound` (not owned), each after what was drawn before it is on screen.
    void SetSoundPlayer(SoundPlayer* sound) { m_handlers.SetSoundPlayer(sound); }
    void PlaySoundResource(int id) override;

    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

    // A copy of what the screen shows, for tests and screenshots; its pixels are the widget's device
    // pixels (the backing store's while the window is shown).
    QImage BackingImage() const { return m_canvas.Copy(); }
    // The game's client in device pixels and the magnification of its drawing, for the present size.
    ClientScale Scale() const { return m_canvas.Scale(); }
    // How many times the view's repaint ran, and how many times client surfaces' drawing was shown.
    int RepaintCount() const { return m_repaintCount; }
    int ShowCount() const { return m_canvas.ShowCount(); }
    // How many times showings were flushed again for a compositor that may have missed them.
    int RepeatCount() const { return m_canvas.RepeatCount(); }
    bool RepeatPending() const { return m_canvas.RepeatPending(); }
    const QRegion& LastShown() const { return m_canvas.LastShown(); }
    // The text the screen keeps between drawings.
    TextCaches& KeptText() { return m_keptText; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hidden (the print preview shows in its place), its pixels in the window's store are lost.
    void hideEvent(QHideEvent* event) override;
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
    // Draws what the handler's client surfaces recorded and shows what they drew while the showing was
    // held.
    void ShowDrawn();
    // The pixels are no longer what the journal drew: a repaint, a new size, an invalidation.
    void ForgetScreen() {
        m_journal.ForgetScreen();
        m_fills.Forget();
    }

    // One painter on the view's pixels serves every open surface; they nest, each restoring the
    // painter's state when it goes.
    QPainter& AcquirePainter();
    void ReleasePainter();
    void RunRepaint();
    // A widget position as the view's client coordinates.
    Point ToClient(QPointF position) const;

    View* m_view = nullptr;
    StoreCanvas m_canvas{*this};
    FillMemory m_fills; // what the view's pixels hold, for its fills' touched areas
    QPainter m_painter;
    TextCaches m_keptText;
    int m_openSurfaces = 0;
    ViewHandlers m_handlers;
    bool m_inPaint = false;
    int m_repaintCount = 0;
    std::map<int, int> m_timers; // view timer id -> Qt timer id
    DrawingJournal m_journal;
};

} // namespace quorby
