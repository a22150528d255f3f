#include "platform/qt/print/PrintJob.h"

#include <algorithm>

#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/print/Printers.h"

namespace quorby {

namespace {

struct PageSpan {
    int first = 1;
    int last = 1;
};

// The pages to draw: the job's whole span, narrowed to the range the user chose in the dialog.
PageSpan PagesToDraw(const PrintInfo& info, const QPrinter& printer) {
    PageSpan span{info.m_nMinPage, info.m_nMaxPage};
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        span.first = std::clamp(printer.fromPage(), info.m_nMinPage, info.m_nMaxPage);
        span.last = std::clamp(printer.toPage(), span.first, info.m_nMaxPage);
    }
    return span;
}

} // namespace

void DrawJobPages(View& view, PrintInfo& info, QPrinter& printer, QPainter& painter) {
    QtSurface surface(painter);
    if (info.m_bPreview) {
        surface.KeepLinesVisibleAtAnyScale();
    }
    info.m_rectDraw = DrawingRect(printer);
    view.OnBeginPrinting(surface, info);
    const PageSpan span = PagesToDraw(info, printer);
    for (int page = span.first; page <= span.last && info.m_bContinuePrinting; ++page) {
        if (page > span.first) {
            printer.newPage();
        }
        info.m_nCurPage = page;
        info.m_rectDraw = DrawingRect(printer);
        view.OnPrint(surface, info);
    }
    view.OnEndPrinting(surface, info);
}

bool PrintJob(View& view, PrintInfo& info, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    DrawJobPages(view, info, printer, painter);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

} // namespace quorby
