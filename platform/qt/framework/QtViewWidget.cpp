#include "platform/qt/framework/QtViewWidget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <optional>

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

// The default background of a view before anything is drawn.
const QColor kWindowBackground(255, 255, 255);

} // namespace

// A surface over the shared painter; releasing it shows what was drawn.
class QtViewWidget::ClientSurface final : public Surface {
  public:
    explicit ClientSurface(QtViewWidget& widget)
        : m_widget(widget), m_surface(std::in_place, widget.AcquirePainter()) {}
    ~ClientSurface() override {
        m_surface.reset();
        m_widget.ReleasePainter();
    }
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    void SelectPen(const Pen* pen) override { m_surface->SelectPen(pen); }
    void SelectBrush(const Brush* brush) override { m_surface->SelectBrush(brush); }
    void SelectFont(const Font* font) override { m_surface->SelectFont(font); }
    void SetBkMode(BkMode mode) override { m_surface->SetBkMode(mode); }
    void SetTextColor(Color color) override { m_surface->SetTextColor(color); }
    void Rectangle(const Rect& rc) override { m_surface->Rectangle(rc); }
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override {
        m_surface->DrawText(text, rc, flags);
    }
    void TextOut(int x, int y, std::string_view text) override { m_surface->TextOut(x, y, text); }
    void MoveTo(int x, int y) override { m_surface->MoveTo(x, y); }
    void LineTo(int x, int y) override { m_surface->LineTo(x, y); }
    Size GetTextExtent(std::string_view text) override { return m_surface->GetTextExtent(text); }

  private:
    QtViewWidget& m_widget;
    std::optional<QtSurface> m_surface;
};

QtViewWidget::QtViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel comes from the backing image
    EnsureImage();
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

ClientScale QtViewWidget::Scale() const {
    return ClientScaleFor(width(), height());
}

Rect QtViewWidget::GetClientRect() {
    const Size logical = Scale().logical;
    return Rect{0, 0, logical.cx, logical.cy};
}

// A logical pixel x covers the widget's [x * factor, (x + 1) * factor): the division truncates.
Point QtViewWidget::ToClient(QPoint position) const {
    const double factor = Scale().factor;
    return Point{static_cast<int>(position.x() / factor), static_cast<int>(position.y() / factor)};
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
        EnsureImage(); // before the count goes up: with no surface open the image may be replaced
        m_painter.begin(&m_image);
    }
    ++m_openSurfaces;
    return m_painter;
}

// The last surface to go ends the painter and shows the image at once, so that what a handler drew is
// on screen before a cue blocks the thread. Inside the repaint the paint event shows it when done.
void QtViewWidget::ReleasePainter() {
    if (--m_openSurfaces > 0) {
        return;
    }
    m_painter.end();
    if (m_imageStale) {
        Invalidate(); // the size changed while surfaces were open
    }
    if (!m_inPaint && isVisible()) {
        repaint();
    }
}

// The image has the widget's device pixels; its ratio includes the magnification, so that every drawing
// in logical pixels lands magnified. It is not replaced while a surface draws into it.
void QtViewWidget::EnsureImage() {
    const qreal ratio = devicePixelRatioF() * Scale().factor;
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    if (m_image.size() == pixels && m_image.devicePixelRatio() == ratio) {
        m_imageStale = false;
        return;
    }
    if (m_openSurfaces > 0) {
        m_imageStale = true;
        return;
    }
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(kWindowBackground);
    m_imageStale = false;
}

void QtViewWidget::RunRepaint() {
    m_needsRepaint = false;
    ++m_repaintCount;
    ClientSurface surface(*this);
    m_view->OnDraw(surface);
}

// The view repaints only when the window system needs content it has not drawn; the program's own
// flushes only copy the image to the screen.
void QtViewWidget::paintEvent(QPaintEvent* event) {
    m_inPaint = true;
    EnsureImage();
    if (m_needsRepaint && m_view != nullptr) {
        RunRepaint();
    }
    m_inPaint = false;
    // Pixel for pixel: the target is the image's size in the widget's own units.
    QPainter screen(this);
    screen.setClipRegion(event->region());
    screen.drawImage(QRectF(QPointF(0, 0), QSizeF(m_image.size()) / devicePixelRatioF()), m_image);
}

void QtViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    EnsureImage();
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
    m_view->OnLButtonDown(flags, ToClient(event->position().toPoint()));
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
                m_view->OnTimer(viewTimerId);
            }
            return;
        }
    }
    QWidget::timerEvent(event);
}

} // namespace quorby
