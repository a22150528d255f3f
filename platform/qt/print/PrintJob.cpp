#include "platform/qt/print/PrintJob.h"

#include "platform/qt/print/Printers.h"

namespace quorby {

QtPageDevice::QtPageDevice(QPrinter& printer, QPainter& painter, bool preview)
    : m_printer(printer), m_surface(painter) {
    if (preview) {
        m_surface.KeepLinesVisibleAtAnyScale();
    }
}

Rect QtPageDevice::DrawingRect() {
    return quorby::DrawingRect(m_printer);
}

// The painter's begin started the first page; every later one needs a page of its own.
bool QtPageDevice::StartPage(int page) {
    (void)page;
    if (m_started && !m_printer.newPage()) {
        return false;
    }
    m_started = true;
    return m_printer.printerState() != QPrinter::Error;
}

bool QtPageDevice::EndPage() {
    return m_printer.printerState() != QPrinter::Error;
}

} // namespace quorby
