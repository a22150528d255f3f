// A view window whose client area is an image, as the real view keeps its backing image: the repaint
// and every fresh client surface draw through one painter on it.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/Services.h"
#include "platform/qt/draw/QtSurface.h"

namespace quorby {

class ImageViewWindow final : public ViewWindow {
  public:
    ImageViewWindow(int W, int H) : m_image(W, H, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
    }
    ~ImageViewWindow() override { m_painter.end(); }

    Rect GetClientRect() override { return {0, 0, m_image.width(), m_image.height()}; }
    std::unique_ptr<Surface> OpenClientSurface() override {
        return std::make_unique<QtSurface>(m_painter, Point{}, &m_keptText);
    }
    void SetMainWindowText(std::string_view) override {}

    QPainter& Painter() { return m_painter; }
    QImage& Image() { return m_image; }
    TextCaches& KeptText() { return m_keptText; }

  private:
    QImage m_image;
    QPainter m_painter;
    TextCaches m_keptText; // as the screen keeps its text
};

} // namespace quorby
