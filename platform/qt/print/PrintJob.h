// The page device on a QPrinter: a surface over a painter on the printer, whose origin is the printable
// area's top-left and whose unit is a device pixel. It serves the printed job and every page the
// preview shows, so both are drawn alike.
#pragma once

#include <QPainter>
#include <QPrinter>

#include "platform/framework/PageLoop.h"
#include "platform/qt/draw/QtSurface.h"

namespace quorby {

class QtPageDevice final : public PageDevice {
  public:
    // The painter is open on the printer. In a preview, one-pixel lines stay visible at any zoom.
    QtPageDevice(QPrinter& printer, QPainter& painter, bool preview);

    Surface& PageSurface() override { return m_surface; }
    Rect DrawingRect() override;
    bool StartPage(int page) override;
    bool EndPage() override;

  private:
    QPrinter& m_printer;
    QtSurface m_surface;
    bool m_started = false;
};

} // namespace quorby
