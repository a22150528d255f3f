#include "platform/qt/desktop/CaptionStrip.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quorby {

namespace {
constexpr int kPaddingY = 4; // above and below the text
constexpr int kPaddingX = 6; // before and after the text
} // namespace

CaptionStrip::CaptionStrip(QWidget* window) : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    // The desktop's own font, as the menu bar uses: a bold face would be one more font to load at start.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CaptionStrip::StripHeight() const {
    return fontMetrics().height() + 2 * kPaddingY;
}

// The colours of an active title bar: the palette's highlight pair.
void CaptionStrip::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    const QRect text = rect().adjusted(kPaddingX, 0, -kPaddingX, 0);
    m_shown = fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width());
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_shown);
}

// Accepted and dropped: the frame must not move, and nothing behind the strip may see the press.
void CaptionStrip::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CaptionStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CaptionStrip::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void CaptionStrip::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

} // namespace quorby
