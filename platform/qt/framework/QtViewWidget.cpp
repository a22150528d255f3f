#include "platform/qt/framework/QtViewWidget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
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
        : m_widget(widget), m_surface(std::in_place, widget.AcquirePainter(), Point{}, &widget.m_keptText),
          m_wholeScale(widget.Scale().factor == std::floor(widget.Scale().factor)) {}
    ~ClientSurface() override {
        m_surface.reset();
        m_widget.ReleasePainter();
    }
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    void SelectPen(const Pen* pen) override {
        if (pen != nullptr) {
            m_penWidth = std::max(1, pen->GetWidth());
            m_penColour = pen->GetColor();
        }
        ForwardingSurface::SelectPen(pen);
    }
    void SelectBrush(const Brush* brush) override {
        if (brush != nullptr) {
            m_brushColour = brush->GetColor();
        }
        ForwardingSurface::SelectBrush(brush);
    }
    // A fill touches only what it may change: where it lands on an area of its own colour, the boxes
    // drawn there since (a tick's erase touches the number it covers, not its whole cell).
    void Rectangle(const Rect& rc) override {
        if (!m_wholeScale || rc.Width() <= 0 || rc.Height() <= 0) {
            m_widget.m_fills.Forget(); // fractional device edges, or a rectangle given back to front
            m_widget.m_canvas.Touch(rc);
        } else {
            const int w = m_penWidth;
            const Rect plain = m_penColour == m_brushColour
                                   ? rc
                                   : Rect{rc.left + w, rc.top + w, rc.right - w, rc.bottom - w};
            for (const Rect& changed : m_widget.m_fills.Fill(rc, plain, m_brushColour)) {
                m_widget.m_canvas.Touch(changed);
            }
        }
        ForwardingSurface::Rectangle(rc);
    }
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override {
        Touch(TextBox(text, rc, flags));
        ForwardingSurface::DrawText(text, rc, flags);
    }
    // Glyphs may reach past their cell's advance (bearings, smoothing): a margin of the cell's height.
    void TextOut(int x, int y, std::string_view text) override {
        const Size extent = GetTextExtent(text);
        const int margin = extent.cy;
        Touch(Rect{x - margin, y - margin, x + extent.cx + margin, y + extent.cy + margin});
        ForwardingSurface::TextOut(x, y, text);
    }
    void MoveTo(int x, int y) override {
        m_current = {x, y};
        ForwardingSurface::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        const int w = m_penWidth;
        Touch(Rect{std::min(m_current.x, x) - w, std::min(m_current.y, y) - w,
                   std::max(m_current.x, x) + w + 1, std::max(m_current.y, y) + w + 1});
        m_current = {x, y};
        ForwardingSurface::LineTo(x, y);
    }

  protected:
    Surface& Target() override { return *m_surface; }

  private:
    void Touch(const Rect& box) {
        m_widget.m_canvas.Touch(box);
        m_widget.m_fills.Drawn(box);
    }
    // The text is clipped to its rectangle; a single line touches its box (QtSurface::SingleLineBox),
    // or where that is not known, a centred one the box around it with a margin of half its height for
    // bearings and smoothing (a number in its cell is a third of it).
    Rect TextBox(std::string_view text, const Rect& rc, unsigned flags) {
        if (const std::optional<Rect> box = m_surface->SingleLineBox(text, rc, flags)) {
            return *box;
        }
        constexpr unsigned centred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        if ((flags & centred) != centred) {
            return rc;
        }
        const Size extent = GetTextExtent(text);
        const int margin = extent.cy / 2;
        const int left = rc.left + (rc.Width() - extent.cx) / 2 - margin;
        const int top = rc.top + (rc.Height() - extent.cy) / 2 - margin;
        return Rect{std::max(rc.left, left), std::max(rc.top, top),
                    std::min(rc.right, left + extent.cx + 2 * margin),
                    std::min(rc.bottom, top + extent.cy + 2 * margin)};
    }

    QtViewWidget& m_widget;
    std::optional<QtSurface> m_surface;
    bool m_wholeScale;  // client pixels are whole blocks of device pixels
    int m_penWidth = 1; // a fresh surface's pen and brush
    Color m_penColour = MakeColor(0, 0, 0);
    Color m_brushColour = MakeColor(255, 255, 255);
    Point m_current;
};

QtViewWidget::QtViewWidget(QWidget* parent)
    : QWidget(parent), m_handlers([this] { ShowDrawn(); }),
      m_journal([this] { return std::make_unique<ClientSurface>(*this); }) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel comes from the view's drawing
}

QtViewWidget::~QtViewWidget() {
    for (const auto& [id, qtId] : m_timers) {
        killTimer(qtId);
    }
}

void QtViewWidget::Invalidate() {
    ForgetScreen();
    m_canvas.Invalidate();
    update();
}

Rect QtViewWidget::GetClientRect() {
    const Size logical = Scale().logical;
    return Rect{0, 0, logical.cx, logical.cy};
}

// The available area less what the frame puts around the view (its decoration as far as the window
// manager reports it, the menu bar, the caption strip), counted in device pixels as the client is.
Size QtViewWidget::GetFullClientSize() {
    const QWidget* frame = window();
    const QScreen* screen = frame->screen();
    if (screen == nullptr) {
        return Scale().logical;
    }
    const QSize around = frame->frameGeometry().size() - size();
    const QSize full = screen->availableGeometry().size() - around;
    const qreal ratio = devicePixelRatioF();
    return ClientScaleFor(qRound(full.width() * ratio), qRound(full.height() * ratio)).logical;
}

// A client pixel x covers the device pixels [x * factor, (x + 1) * factor): the division truncates.
Point QtViewWidget::ToClient(QPointF position) const {
    const double perClient = Scale().factor / devicePixelRatioF();
    return Point{static_cast<int>(std::floor(position.x() / perClient)),
                 static_cast<int>(std::floor(position.y() / perClient))};
}

std::unique_ptr<Surface> QtViewWidget::OpenClientSurface() {
    return m_journal.OpenClientSurface(m_handlers.Running() && !m_inPaint);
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
        m_painter.begin(&m_canvas.Begin(m_inPaint));
    }
    ++m_openSurfaces;
    return m_painter;
}

// The last surface to go ends the painter and shows what was drawn at once, unless a handler runs (it
// shows its drawing at its end); inside the repaint Qt shows it when the paint event is done.
void QtViewWidget::ReleasePainter() {
    if (--m_openSurfaces > 0) {
        return;
    }
    m_painter.end();
    if (m_handlers.Running() && m_canvas.IsOpen()) {
        return; // the store's paint stays open for the handler's next surface
    }
    m_canvas.End();
}

// Only where logical pixels are whole blocks of device pixels do fills and clips meet on the same
// device pixels as the rules assume; new store memory holds nothing the journal drew.
void QtViewWidget::ShowDrawn() {
    const double factor = Scale().factor;
    if (m_canvas.NeedsRepaint()) {
        ForgetScreen();
    }
    m_journal.Draw(factor == std::floor(factor));
    if (m_openSurfaces == 0 && m_canvas.IsOpen()) {
        m_canvas.End();
    }
}

void QtViewWidget::PlaySoundResource(int id) {
    m_handlers.PlayCue(id);
}

void QtViewWidget::RunRepaint() {
    ForgetScreen();
    m_canvas.Repainted();
    ++m_repaintCount;
    ClientSurface surface(*this);
    m_view->OnDraw(surface);
}

// The view repaints only when the window system needs content it has not drawn; otherwise the backing
// store still holds the view's pixels and Qt only shows them.
void QtViewWidget::paintEvent(QPaintEvent* event) {
    ShowDrawn(); // a nested event loop (a box) inside a handler: its paint ends first
    if (!m_canvas.NeedsRepaint() || m_view == nullptr) {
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
    ForgetScreen();
    m_canvas.Invalidate();
}

void QtViewWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ForgetScreen();
    m_canvas.Invalidate();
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
    const ViewHandlers::Scope handler(m_handlers);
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
    const ViewHandlers::Scope handler(m_handlers);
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
                const ViewHandlers::Scope handler(m_handlers);
                m_view->OnTimer(viewTimerId);
            }
            return;
        }
    }
    QWidget::timerEvent(event);
}

} // namespace quorby
