// The view's window on Qt: keeps the client area's pixels in a backing image, into which the repaint and
// the fresh client surfaces draw, and hands the view its keys, left presses and timer ticks. A very
// large client is laid out at a smaller logical size and drawn magnified (ClientScaleFor).
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/DisplayScale.h"
#include "platform/Services.h"
#include "platform/framework/View.h"

namespace quorby {

class QtViewWidget final : public QWidget, public ViewWindow, public Timer {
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

    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    bool IsTimerRunning(int id) const { return m_timers.contains(id); }

    // What the screen shows, for tests and screenshots; its pixels are the widget's device pixels.
    const QImage& BackingImage() const { return m_image; }
    // The magnification of the game's drawing for the widget's present size.
    ClientScale Scale() const;
    // How many times the view's repaint ran.
    int RepaintCount() const { return m_repaintCount; }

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

    // One painter on the backing image serves every open surface; they nest, each restoring the
    // painter's state when it goes.
    QPainter& AcquirePainter();
    void ReleasePainter();
    void EnsureImage();
    void RunRepaint();
    // A widget position as the view's client coordinates.
    Point ToClient(QPoint position) const;

    View* m_view = nullptr;
    QImage m_image;
    QPainter m_painter;
    int m_openSurfaces = 0;
    bool m_needsRepaint = true;
    bool m_imageStale = false;
    bool m_inPaint = false;
    int m_repaintCount = 0;
    std::map<int, int> m_timers; // view timer id -> Qt timer id
};

} // namespace quorby
