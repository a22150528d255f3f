#include "platform/qt/framework/QtViewWidget.h"

#include <QBackingStore>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ForwardingSurface.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/framework/KeyMap.h"

namespace quorby {

namespace {

// More touched rectangles than this are shown as the one that holds them all.
constexpr std::size_t kMaxTouchedRects = 16;

// Mouse and key flags, with the window system's values.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned KF_REPEAT = 0x4000; // the key was already down: an auto-repeat

} // namespace

// A surface over the shared painter that notes what each operation may touch; releasing the last one
// shows just that.
class QtViewWidget::ClientSurface final : public ForwardingSurface {
  public:
    explicit ClientSurface(QtViewWidget& widget)
        : m_widget(widget), m_surface(std::in_place, widget.AcquirePainter(), Point{}, &widget.m_keptText) {}
    ~ClientSurface() override {
        m_surface.reset();
        m_widget.ReleasePainter();
    }
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    void SelectPen(const Pen* pen) override {
        if (pen != nullptr) {
            m_penWidth = std::max(1, pen->GetWidth());
        }
        ForwardingSurface::SelectPen(pen);
    }
    void Rectangle(const Rect& rc) override {
        m_widget.Touch(rc);
        ForwardingSurface::Rectangle(rc);
    }
    // The text is clipped to its rectangle.
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override {
        m_widget.Touch(rc);
        ForwardingSurface::DrawText(text, rc, flags);
    }
    // Glyphs may reach past their cell's advance (bearings, smoothing): a margin of the cell's height.
    void TextOut(int x, int y, std::string_view text) override {
        const Size extent = GetTextExtent(text);
        const int margin = extent.cy;
        m_widget.Touch(Rect{x - margin, y - margin, x + extent.cx + margin, y + extent.cy + margin});
        ForwardingSurface::TextOut(x, y, text);
    }
    void MoveTo(int x, int y) override {
        m_current = {x, y};
        ForwardingSurface::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        const int w = m_penWidth;
        m_widget.Touch(Rect{std::min(m_current.x, x) - w, std::min(m_current.y, y) - w,
                            std::max(m_current.x, x) + w + 1, std::max(m_current.y, y) + w + 1});
        m_current = {x, y};
        ForwardingSurface::LineTo(x, y);
    }

  protected:
    Surface& Target() override { return *m_surface; }

  private:
    QtViewWidget& m_widget;
    std::optional<QtSurface> m_surface;
    int m_penWidth = 1;
    Point m_current;
};

class QtViewWidget::HeldShowing {
  public:
    explicit HeldShowing(QtViewWidget& widget) : m_widget(widget) { ++m_widget.m_heldShowings; }
    ~HeldShowing() {
        if (--m_widget.m_heldShowings == 0) {
            m_widget.ShowDrawn();
        }
    }
    HeldShowing(const HeldShowing&) = delete;
    HeldShowing& operator=(const HeldShowing&) = delete;

  private:
    QtViewWidget& m_widget;
};

QtViewWidget::QtViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel comes from the view's drawing
}

QtViewWidget::~QtViewWidget() {
    for (const auto& [id, qtId] : m_timers) {
        killTimer(qtId);
    }
}

void QtViewWidget::Invalidate() {
    m_needsRepaint = true;
    update();
}

// The layout counts device pixels, so a desktop scaled to 150 % or 200 % gets the same client as an
// unscaled screen with as many pixels.
ClientScale QtViewWidget::Scale() const {
    const QRect device = DeviceRect();
    return ClientScaleFor(device.width(), device.height());
}

QRect QtViewWidget::DeviceRect() const {
    const qreal ratio = devicePixelRatioF();
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const QPoint topLeft(qRound(offset.x() * ratio), qRound(offset.y() * ratio));
    const QPoint end(qRound((offset.x() + width()) * ratio), qRound((offset.y() + height()) * ratio));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

Rect QtViewWidget::GetClientRect() {
    const Size logical = Scale().logical;
    return Rect{0, 0, logical.cx, logical.cy};
}

// A client pixel x covers the device pixels [x * factor, (x + 1) * factor): the division truncates.
Point QtViewWidget::ToClient(QPointF position) const {
    const double perClient = Scale().factor / devicePixelRatioF();
    return Point{static_cast<int>(std::floor(position.x() / perClient)),
                 static_cast<int>(std::floor(position.y() / perClient))};
}

std::unique_ptr<Surface> QtViewWidget::OpenClientSurface() {
    return std::make_unique<ClientSurface>(*this);
}

// The caption's text is 8-bit Latin-1, as every text the game draws.
void QtViewWidget::SetMainWindowText(std::string_view text) {
    window()->setWindowTitle(FromLatin1(text));
}

bool QtViewWidget::SetTimer(int id, int milliseconds) {
    KillTimer(id);
    const int qtId = startTimer(milliseconds, Qt::PreciseTimer);
    if (qtId == 0) {
        return false;
    }
    m_timers[id] = qtId;
    return true;
}

void QtViewWidget::KillTimer(int id) {
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) {
        killTimer(it->second);
        m_timers.erase(it);
    }
}

QPainter& QtViewWidget::AcquirePainter() {
    if (m_openSurfaces == 0) {
        BeginTarget();
        m_painter.begin(m_paintTarget);
    }
    ++m_openSurfaces;
    return m_painter;
}

// The last surface to go ends the painter and shows what was drawn at once, unless a handler holds the
// showing; inside the repaint Qt shows it when the paint event is done.
void QtViewWidget::ReleasePainter() {
    if (--m_openSurfaces > 0) {
        return;
    }
    m_painter.end();
    if (m_heldShowings > 0 && m_storePainting) {
        return; // the store's paint stays open for the handler's next surface
    }
    EndTarget();
}

void QtViewWidget::ShowDrawn() {
    if (m_openSurfaces == 0 && m_storePainting) {
        EndTarget();
    }
}

// A cue blocks the thread: what was drawn before it must be on screen first.
void QtViewWidget::PlaySoundResource(int id) {
    ShowDrawn();
    if (m_sound != nullptr) {
        m_sound->PlaySoundResource(id);
    }
}

QImage* QtViewWidget::StoreImage() const {
    if (!isVisible() || window()->windowHandle() == nullptr) {
        return nullptr;
    }
    QBackingStore* store = backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    return image->depth() == 32 ? image : nullptr;
}

// The target shares the store's pixels under the widget and has the magnification as its ratio, so
// that the game's logical pixels land on device pixels; the painter is clipped to the widget by it.
void QtViewWidget::BeginTarget() {
    if (m_storePainting) {
        m_paintTarget = &m_target; // a held showing: the same paint of the store goes on
        return;
    }
    const ClientScale scale = Scale();
    m_touched.clear();
    m_storePainting = false;
    if (StoreImage() != nullptr && !m_inPaint) {
        backingStore()->beginPaint(QRegion(QRect(mapTo(window(), QPoint(0, 0)), size())));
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
            FillUncovered(scale);
        }
    } else {
        const QSize pixels = DeviceRect().size().expandedTo(QSize(1, 1));
        if (m_scratch.size() != pixels) {
            m_scratch = QImage(pixels, QImage::Format_RGB32);
            m_scratch.fill(Qt::white); // the window's default background before anything is drawn
        }
        m_scratch.setDevicePixelRatio(scale.factor);
        m_storeBits = nullptr;
        m_paintTarget = &m_scratch;
        return;
    }
    m_target.setDevicePixelRatio(scale.factor);
    m_paintTarget = &m_target;
}

// A magnified client may leave a last device column or row that no client pixel covers: it shows the
// window's default background, as before anything is drawn.
void QtViewWidget::FillUncovered(const ClientScale& scale) {
    const int coveredWidth = static_cast<int>(std::floor(scale.logical.cx * scale.factor));
    const int coveredHeight = static_cast<int>(std::floor(scale.logical.cy * scale.factor));
    if (coveredWidth >= m_target.width() && coveredHeight >= m_target.height()) {
        return;
    }
    QPainter painter(&m_target);
    painter.fillRect(QRect(coveredWidth, 0, m_target.width() - coveredWidth, m_target.height()), Qt::white);
    painter.fillRect(QRect(0, coveredHeight, m_target.width(), m_target.height() - coveredHeight), Qt::white);
}

bool QtViewWidget::StoreMoved(const QImage& store) {
    if (store.constBits() == m_storeBits && store.size() == m_storeSize) {
        return false;
    }
    m_storeBits = store.constBits();
    m_storeSize = store.size();
    return true;
}

void QtViewWidget::EndTarget() {
    m_target = QImage();
    if (!m_storePainting) {
        return;
    }
    m_storePainting = false;
    QBackingStore* store = backingStore();
    store->endPaint();
    // The touched device pixels, as window coordinates covering them.
    const QRect device = DeviceRect();
    const qreal ratio = devicePixelRatioF();
    QRegion shown;
    for (const QRect& r : m_touched) {
        shown += QRectF(QRectF(r.translated(device.topLeft())).topLeft() / ratio,
                        QRectF(r.translated(device.topLeft())).bottomRight() / ratio + QPointF(1, 1) / ratio)
                     .toAlignedRect();
    }
    shown &= QRect(mapTo(window(), QPoint(0, 0)), size());
    m_touched.clear();
    if (!shown.isEmpty()) {
        store->flush(shown, window()->windowHandle());
        ++m_showCount;
    }
    if (m_needsRepaint) {
        update(); // the store's memory was new: the rest of the view needs the repaint
    }
}

// The touched rectangles stay a short list: one that overlaps another merges with it, so that a tick's
// few dozen operations make a handful of rectangles (a region grown one rectangle at a time cost more
// than the drawing).
void QtViewWidget::Touch(const Rect& rc) {
    if (m_inPaint) {
        return; // the repaint shows the whole view
    }
    const double factor = m_target.devicePixelRatio();
    const QRect logical(QPoint(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom)),
                        QPoint(std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)));
    QRect device =
        QRectF(QPointF(logical.topLeft()) * factor, QPointF(logical.bottomRight()) * factor).toAlignedRect() &
        QRect(QPoint(0, 0), m_target.size());
    if (device.isEmpty()) {
        return;
    }
    for (auto it = m_touched.begin(); it != m_touched.end();) {
        if (it->intersects(device)) {
            device |= *it;
            m_touched.erase(it);
            it = m_touched.begin(); // the merged one may now overlap an earlier one
        } else {
            ++it;
        }
    }
    m_touched.push_back(device);
    if (m_touched.size() > kMaxTouchedRects) {
        QRect all;
        for (const QRect& r : m_touched) {
            all |= r;
        }
        m_touched.assign(1, all);
    }
}

QImage QtViewWidget::BackingImage() const {
    if (const QImage* store = StoreImage(); store != nullptr && m_scratch.isNull()) {
        return store->copy(DeviceRect() & store->rect());
    }
    return m_scratch.copy();
}

void QtViewWidget::RunRepaint() {
    m_needsRepaint = false;
    ++m_repaintCount;
    ClientSurface surface(*this);
    m_view->OnDraw(surface);
}

// The view repaints only when the window system needs content it has not drawn; otherwise the backing
// store still holds the view's pixels and Qt only shows them.
void QtViewWidget::paintEvent(QPaintEvent* event) {
    ShowDrawn(); // a nested event loop (a box) inside a handler: its paint ends first
    if (const QImage* store = StoreImage(); store != nullptr && StoreMoved(*store)) {
        m_needsRepaint = true; // new memory holds nothing of the view
    }
    if (!m_needsRepaint || m_view == nullptr) {
        return;
    }
    m_inPaint = true;
    RunRepaint();
    m_inPaint = false;
    // The repaint drew the whole view; Qt shows only the event's region, so ask for the rest.
    if (event->region() != QRegion(rect())) {
        update();
    }
}

void QtViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_needsRepaint = true;
}

void QtViewWidget::focusInEvent(QFocusEvent* event) {
    event->accept();
}

void QtViewWidget::focusOutEvent(QFocusEvent* event) {
    event->accept();
}

// Alt combinations are system keys: they belong to the menu and the frame, not the view.
void QtViewWidget::keyPressEvent(QKeyEvent* event) {
    const unsigned vk = VirtualKeyFromQt(event->key());
    if (m_view == nullptr || vk == 0 || (event->modifiers() & Qt::AltModifier) != 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const HeldShowing held(*this);
    m_view->OnKeyDown(vk, 1, event->isAutoRepeat() ? KF_REPEAT : 0);
}

void QtViewWidget::mousePressEvent(QMouseEvent* event) {
    if (m_view == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    unsigned flags = MK_LBUTTON;
    if ((event->modifiers() & Qt::ShiftModifier) != 0) {
        flags |= MK_SHIFT;
    }
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        flags |= MK_CONTROL;
    }
    const HeldShowing held(*this);
    m_view->OnLButtonDown(flags, ToClient(event->position()));
}

// The second press of a double click is not a press the view answers.
void QtViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

// The id is looked up first: the view's handler may stop or restart timers.
void QtViewWidget::timerEvent(QTimerEvent* event) {
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == event->timerId()) {
            const int viewTimerId = id;
            if (m_view != nullptr) {
                const HeldShowing held(*this);
                m_view->OnTimer(viewTimerId);
            }
            return;
        }
    }
    QWidget::timerEvent(event);
}

} // namespace quorby
