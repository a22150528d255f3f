#include "platform/qt/framework/StoreCanvas.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "platform/qt/desktop/X11Window.h"
#include "platform/qt/log/LogCategories.h"

namespace quorby {

namespace {

// More touched rectangles than this are merged, the cheapest pair first.
constexpr std::size_t kMaxTouchedRects = 16;

// Where a compositor may miss a flush, it is flushed again after each of these delays, with those that
// came before the repeat: a few frames of a 60 Hz screen, as a compositor deals with one damage notice
// within a frame, and once more for a compositor slowed down by a busy machine.
constexpr std::chrono::milliseconds kRepeatDelays[] = {std::chrono::milliseconds{50},
                                                       std::chrono::milliseconds{400}};
constexpr std::size_t kRepeats = std::size(kRepeatDelays);

// The pixels a rectangle of the union of a and b adds to theirs.
qint64 AddedArea(const QRect& a, const QRect& b) {
    const QRect u = a | b;
    return qint64{u.width()} * u.height() - qint64{a.width()} * a.height() - qint64{b.width()} * b.height();
}

// Merging two rectangles whose union adds fewer device pixels than this costs the X server less than
// the second request it saves (Xvfb: about 10 us a request, 0.6 ns a pixel).
constexpr qint64 kCheapMerge = 8192;

// Adds `rc` to the list, merged with every rectangle it overlaps.
void AddMerged(std::vector<QRect>& rects, QRect rc) {
    for (auto it = rects.begin(); it != rects.end();) {
        if (it->intersects(rc)) {
            rc |= *it;
            rects.erase(it);
            it = rects.begin(); // the merged one may now overlap an earlier one
        } else {
            ++it;
        }
    }
    rects.push_back(rc);
}

// The pixels the union of the cheapest pair adds, and merges it.
qint64 MergeCheapestPair(std::vector<QRect>& rects, bool onlyBelowCheap = false) {
    std::size_t first = 0, second = 1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (AddedArea(rects[i], rects[j]) < AddedArea(rects[first], rects[second])) {
                first = i;
                second = j;
            }
        }
    }
    const qint64 added = AddedArea(rects[first], rects[second]);
    if (onlyBelowCheap && added >= kCheapMerge) {
        return added;
    }
    const QRect merged = rects[first] | rects[second];
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(first));
    AddMerged(rects, merged);
    return added;
}

} // namespace

StoreCanvas::StoreCanvas(QWidget& widget) : m_widget(widget) {
    m_repeat.setSingleShot(true);
    QObject::connect(&m_repeat, &QTimer::timeout, [this] { RepeatFlush(); });
}

// The layout counts device pixels, so a desktop scaled to 150 % or 200 % gets the same client as an
// unscaled screen with as many pixels.
ClientScale StoreCanvas::Scale() const {
    const QRect device = DeviceRect();
    return ClientScaleFor(device.width(), device.height());
}

QRect StoreCanvas::DeviceRect() const {
    const qreal ratio = m_widget.devicePixelRatioF();
    const QPoint offset = m_widget.mapTo(m_widget.window(), QPoint(0, 0));
    const QPoint topLeft(qRound(offset.x() * ratio), qRound(offset.y() * ratio));
    const QPoint end(qRound((offset.x() + m_widget.width()) * ratio),
                     qRound((offset.y() + m_widget.height()) * ratio));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QImage* StoreCanvas::StoreImage() const {
    if (!m_widget.isVisible() || m_widget.window()->windowHandle() == nullptr) {
        return nullptr;
    }
    QBackingStore* store = m_widget.backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    // Whatever depth the screen has (16, 24, 30 or 32 bits), Qt's store holds whole bytes per pixel
    // that a painter can draw on; an indexed or monochrome one would not be.
    auto* image = static_cast<QImage*>(device);
    return image->depth() >= 16 && image->depth() % 8 == 0 ? image : nullptr;
}

// The target shares the store's pixels under the widget and has the magnification as its ratio, so
// that the game's logical pixels land on device pixels; the painter is clipped to the widget by it.
QImage& StoreCanvas::Begin(bool inPaint) {
    if (m_storePainting) {
        return *m_paintTarget; // a held showing: the same paint of the store goes on
    }
    m_inPaint = inPaint;
    const ClientScale scale = Scale();
    m_touched.clear();
    if (StoreImage() != nullptr && !m_inPaint) {
        m_widget.backingStore()->beginPaint(
            QRegion(QRect(m_widget.mapTo(m_widget.window(), QPoint(0, 0)), m_widget.size())));
        m_storePainting = true;
    }
    QImage* store = m_storePainting || m_inPaint ? StoreImage() : nullptr;
    const QRect device = DeviceRect() & (store != nullptr ? store->rect() : QRect());
    if (store != nullptr && !device.isEmpty()) {
        m_scratch = QImage();
        if (StoreMoved(*store)) {
            m_needsRepaint = true; // new memory holds nothing of the view
        }
        const qsizetype stride = store->bytesPerLine();
        uchar* first = store->bits() + device.y() * stride + device.x() * (store->depth() / 8);
        m_target = QImage(first, device.width(), device.height(), stride, store->format());
        if (m_inPaint) {
            qCInfo(logDesktop, "the view repaints %dx%d device pixels into the window's %d-bit store",
                   device.width(), device.height(), store->depth());
            FillUncovered(scale);
        }
        m_target.setDevicePixelRatio(scale.factor);
        m_paintTarget = &m_target;
        return m_target;
    }
    if (m_inPaint) {
        qCWarning(logDesktop, "the view repaints into an image the window does not show: the window's "
                              "store is no image the view can draw on");
    }
    const QSize pixels = DeviceRect().size().expandedTo(QSize(1, 1));
    if (m_scratch.size() != pixels) {
        m_scratch = QImage(pixels, QImage::Format_RGB32);
        m_scratch.fill(Qt::white); // the window's default background before anything is drawn
    }
    m_scratch.setDevicePixelRatio(scale.factor);
    m_storeBits = nullptr;
    m_paintTarget = &m_scratch;
    return m_scratch;
}

// A magnified client may leave a last device column or row that no client pixel covers: it shows the
// window's default background, as before anything is drawn.
void StoreCanvas::FillUncovered(const ClientScale& scale) {
    const int coveredWidth = static_cast<int>(std::floor(scale.logical.cx * scale.factor));
    const int coveredHeight = static_cast<int>(std::floor(scale.logical.cy * scale.factor));
    if (coveredWidth >= m_target.width() && coveredHeight >= m_target.height()) {
        return;
    }
    QPainter painter(&m_target);
    painter.fillRect(QRect(coveredWidth, 0, m_target.width() - coveredWidth, m_target.height()), Qt::white);
    painter.fillRect(QRect(0, coveredHeight, m_target.width(), m_target.height() - coveredHeight), Qt::white);
}

bool StoreCanvas::StoreMoved(const QImage& store) {
    if (store.constBits() == m_storeBits && store.size() == m_storeSize) {
        return false;
    }
    m_storeBits = store.constBits();
    m_storeSize = store.size();
    return true;
}

bool StoreCanvas::NeedsRepaint() {
    if (const QImage* store = StoreImage(); store != nullptr && StoreMoved(*store)) {
        m_needsRepaint = true; // new memory holds nothing of the view
    }
    return m_needsRepaint;
}

void StoreCanvas::End() {
    m_target = QImage();
    if (!m_storePainting) {
        return;
    }
    m_storePainting = false;
    QBackingStore* store = m_widget.backingStore();
    store->endPaint();
    while (m_touched.size() > 1 && MergeCheapestPair(m_touched, true) < kCheapMerge) {
    }
    // The touched device pixels, as window coordinates covering them.
    const QRect device = DeviceRect();
    const qreal ratio = m_widget.devicePixelRatioF();
    QRegion shown;
    for (const QRect& r : m_touched) {
        shown += QRectF(QRectF(r.translated(device.topLeft())).topLeft() / ratio,
                        QRectF(r.translated(device.topLeft())).bottomRight() / ratio + QPointF(1, 1) / ratio)
                     .toAlignedRect();
    }
    shown &= QRect(m_widget.mapTo(m_widget.window(), QPoint(0, 0)), m_widget.size());
    m_touched.clear();
    if (!shown.isEmpty()) {
        store->flush(shown, m_widget.window()->windowHandle());
        ++m_showCount;
        NoteFlush(shown);
    }
    if (m_needsRepaint) {
        m_widget.update(); // the store's memory was new: the rest of the view needs the repaint
    }
}

void StoreCanvas::NoteFlush(const QRegion& shown) {
    m_lastShown = shown;
    if (MayHideFlushes()) {
        m_repeated += shown;
        m_repeatsDone = 0;
        m_repeat.start(kRepeatDelays[0]);
    }
}

// On X11 without a compositing manager a flush is the screen's at once; elsewhere (a compositor on X11,
// a Wayland compositor) one may have missed it. Asked at each flush: a compositor may come and go.
bool StoreCanvas::MayHideFlushes() const {
    return !OnX11() || X11HasCompositor();
}

// The store still holds what was flushed, or newer pixels that were flushed themselves. While a paint
// of the store is open its pixels are half drawn: the repeat waits for it.
void StoreCanvas::RepeatFlush() {
    if (m_storePainting) {
        m_repeat.start(kRepeatDelays[m_repeatsDone]);
        return;
    }
    const QImage* store = StoreImage();
    if (store == nullptr || store->constBits() != m_storeBits || store->size() != m_storeSize) {
        m_repeated = QRegion(); // new memory: the repaint it needs flushes everything
        return;
    }
    m_widget.backingStore()->flush(m_repeated, m_widget.window()->windowHandle());
    ++m_repeatCount;
    if (++m_repeatsDone < kRepeats) {
        m_repeat.start(kRepeatDelays[m_repeatsDone]);
    } else {
        m_repeated = QRegion();
    }
}

// The touched rectangles stay a short list: one that overlaps another merges with it, and past the
// limit the two whose union adds the fewest pixels merge, so that a tick's few dozen operations make a
// handful of rectangles that still hold little more than what was drawn (a region grown one rectangle
// at a time cost more than the drawing; one rectangle around everything flushed most of the board).
void StoreCanvas::Touch(const Rect& rc) {
    if (!m_inPaint) { // the repaint shows the whole view
        AddTouched(DeviceRectOf(rc));
    }
}

QRect StoreCanvas::DeviceRectOf(const Rect& rc) const {
    const double factor = m_target.devicePixelRatio();
    const QRect logical(QPoint(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom)),
                        QPoint(std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)));
    return QRectF(QPointF(logical.topLeft()) * factor, QPointF(logical.bottomRight()) * factor)
               .toAlignedRect() &
           QRect(QPoint(0, 0), m_target.size());
}

void StoreCanvas::AddTouched(const QRect& device) {
    if (device.isEmpty()) {
        return;
    }
    AddMerged(m_touched, device);
    while (m_touched.size() > kMaxTouchedRects) {
        MergeCheapestPair(m_touched);
    }
}

QImage StoreCanvas::Copy() const {
    if (const QImage* store = StoreImage(); store != nullptr && m_scratch.isNull()) {
        return store->copy(DeviceRect() & store->rect());
    }
    return m_scratch.copy();
}

} // namespace quorby
