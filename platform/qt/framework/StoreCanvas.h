// The view's pixels in its window's backing store. Outside a paint event the canvas begins the store's
// paint itself and, at its end, flushes only the device pixels that were drawn on; inside one Qt has
// begun the paint and shows it. Before the window has a store (hidden, or a store that is not an image)
// the pixels live in an image of the canvas's own.
//
// A compositing manager that is told of damage as bounding boxes (mutter) reads the window's pixels
// for the damage it knows of, then clears all damage: a flush that the X server takes in between is
// inside the box, so it brings no new notice, and it is never shown. That can befall any flush, a
// lone one seconds after the last too, so under a compositor every flush is flushed again a few frames
// later, when the compositor has dealt with what it was reading, and once more a little later for a
// slow one. On X11 without a compositing manager a flush is the screen's at once and is not repeated.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <vector>

#include "platform/DisplayScale.h"
#include "platform/Geometry.h"

class QWidget;

namespace quorby {

class StoreCanvas {
  public:
    explicit StoreCanvas(QWidget& widget);
    StoreCanvas(const StoreCanvas&) = delete;
    StoreCanvas& operator=(const StoreCanvas&) = delete;

    // The game's client in device pixels and the magnification of its drawing, for the present size.
    ClientScale Scale() const;

    // The image a painter draws the view on, its ratio the magnification; `inPaint` inside the
    // widget's paint event. While the store's paint is open (IsOpen) it goes on with the same image.
    QImage& Begin(bool inPaint);
    // Whether a paint of the store begun outside a paint event is open: its drawing is not shown yet.
    bool IsOpen() const { return m_storePainting; }
    // Shows the touched pixels: the store's paint ends and just they are flushed.
    void End();
    // The client rectangle `rc` (logical pixels) is about to be drawn on.
    void Touch(const Rect& rc);

    // Whether the pixels hold less than the view's whole drawing: new store memory, a new size or an
    // invalidation.
    bool NeedsRepaint();
    void Invalidate() { m_needsRepaint = true; }
    // The view's repaint is about to draw everything.
    void Repainted() { m_needsRepaint = false; }

    // A copy of what the screen shows, in the widget's device pixels.
    QImage Copy() const;
    // How many times drawing outside a paint event was shown, and how many times flushes were flushed
    // again for a compositor.
    int ShowCount() const { return m_showCount; }
    int RepeatCount() const { return m_repeatCount; }
    bool RepeatPending() const { return m_repeat.isActive(); }
    // What the last showing flushed, in window coordinates.
    const QRegion& LastShown() const { return m_lastShown; }

  private:
    // The backing store's image while the window is shown and the store is an image, else null.
    QImage* StoreImage() const;
    // Whether the store's memory is other than when last drawn on (then it holds nothing of the view).
    bool StoreMoved(const QImage& store);
    // The widget's rectangle in the backing store's device pixels.
    QRect DeviceRect() const;
    // The client rectangle `rc` in the target's device pixels.
    QRect DeviceRectOf(const Rect& rc) const;
    void AddTouched(const QRect& device);
    // Fills the target's device pixels beyond the magnified client with the default background.
    void FillUncovered(const ClientScale& scale);
    // Notes a flush of `shown` (window coordinates), and where a compositor may miss it, has it flushed
    // again.
    void NoteFlush(const QRegion& shown);
    // Whether something between the store and the screen may miss a flush.
    bool MayHideFlushes() const;
    void RepeatFlush();

    QWidget& m_widget;
    QImage m_target;  // the view's device pixels while a surface draws: shares the store's memory
    QImage m_scratch; // the view's pixels while the window has no backing store
    QImage* m_paintTarget = nullptr; // the one of the two the painter is on
    std::vector<QRect> m_touched;    // device pixels of the target drawn on since the paint began
    bool m_storePainting = false;
    bool m_inPaint = false;
    bool m_needsRepaint = true;
    const uchar* m_storeBits = nullptr; // the store's memory when last drawn on: new memory needs a repaint
    QSize m_storeSize;
    int m_showCount = 0;
    QRegion m_lastShown;
    QRegion m_repeated; // what the flushes since the last repeat showed
    QTimer m_repeat;
    std::size_t m_repeatsDone = 0; // of the present flush's repeats
    int m_repeatCount = 0;
};

} // namespace quorby
