/*
 * Holds the printer of the current command and runs the job or the preview on it. RunPrintDialog
 * or OpenDefaultPrinter fills m_printer, StartJob begins the painter on it and hands out the page
 * device, EndJob completes or aborts the job, and ReleasePrinter clears everything. The device
 * uses the painter and the painter uses the printer, so they are taken down in that order.
 * OpenPreview needs m_printer to be set already and returns after the preview has closed.
 */
#include "platform/qt/print/QtPrintFramework.h"

#include <QEventLoop>
#include <QPrintDialog>
#include <string>

#include "platform/qt/dialogs/ActivateOnShow.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/log/LogCategories.h"
#include "platform/qt/print/PrintPreviewPane.h"
#include "platform/qt/print/Printers.h"
#include "platform/qt/print/QtPreviewFrame.h"

namespace quorby {

namespace {

// The standard dialog, limited to the job's pages. On a machine without printers it still offers
// printing to a PDF file, which then starts out at the default path.
bool RunStandardDialog(QPrinter& printer, const PrintInfo& info, QWidget* parent) {
    if (!HasInstalledPrinter() && printer.outputFileName().isEmpty()) {
        printer.setOutputFileName(DefaultPdfPath());
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(info.m_nMinPage, info.m_nMaxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return ExecActivated(dialog) == QDialog::Accepted;
}

} // namespace

QtPrintFramework::QtPrintFramework(QtPreviewFrame* frame, Shell& shell)
    : PrintFlow(shell), m_frame(frame), m_parent(frame != nullptr ? &frame->FrameWidget() : nullptr),
      m_runDialog(RunStandardDialog) {}

QtPrintFramework::~QtPrintFramework() {
    ReleasePrinter();
}

std::unique_ptr<QPrinter> QtPrintFramework::WithPaper(std::unique_ptr<QPrinter> printer) const {
    if (m_pageSize) {
        printer->setPageSize(*m_pageSize);
    }
    return printer;
}

bool QtPrintFramework::RunPrintDialog(PrintInfo& info) {
    m_printer = WithPaper(m_pdfOutput.isEmpty() ? MakeDefaultPrinter() : MakePdfPrinter(m_pdfOutput));
    // A PDF file reached through the dialog counts as the user's own choice, even when no printer
    // is installed.
    m_standIn = false;
    if (!m_runDialog(*m_printer, info, m_parent)) {
        qCInfo(logPrint, "the print dialog was cancelled");
        // Without this HasPrinter() would still report a printer after a cancelled dialog.
        m_printer.reset();
        return false;
    }
    // fromPage() is 0 when no range was set, and info then keeps the pages it came with. A choice
    // of pages 2 to 3 sets them to 2 and 3.
    if (m_printer->printRange() == QPrinter::PageRange && m_printer->fromPage() > 0) {
        info.m_nFromPage = m_printer->fromPage();
        info.m_nToPage = m_printer->toPage();
    }
    return true;
}

bool QtPrintFramework::OpenDefaultPrinter() {
    m_standIn = m_pdfOutput.isEmpty() && !HasInstalledPrinter();
    if (!m_pdfOutput.isEmpty()) {
        m_printer = WithPaper(MakePdfPrinter(m_pdfOutput));
    } else if (m_standIn) {
        m_printer = WithPaper(MakePdfPrinter(DefaultPdfPath()));
    } else {
        m_printer = WithPaper(MakeDefaultPrinter());
    }
    if (m_standIn) {
        qCInfo(logPrint, "no printer is installed: the page goes to the PDF file %s",
               qUtf8Printable(m_printer->outputFileName()));
    } else {
        // The qualified name is needed: inside the class, PrinterTarget alone means the member
        // function, which hides the free one.
        qCInfo(logPrint, "printing to %s", qUtf8Printable(quorby::PrinterTarget(*m_printer)));
    }
    return true;
}

// Can be called in any state, also twice or in the middle of a job. The painter has to end before
// its printer is destroyed, and the check spares Qt's warning about ending an inactive painter.
void QtPrintFramework::ReleasePrinter() {
    m_job.reset();
    if (m_painter.isActive()) {
        m_painter.end();
    }
    m_printer.reset();
    m_standIn = false;
}

// UTF-8, so that the shell shows a name beyond Latin-1 as it is.
std::string QtPrintFramework::PrinterTarget() const {
    return m_printer ? quorby::PrinterTarget(*m_printer).toUtf8().toStdString() : std::string();
}

PageDevice* QtPrintFramework::StartJob() {
    if (!m_printer || !m_painter.begin(m_printer.get())) {
        qCWarning(logPrint, "the job could not start on %s",
                  m_printer ? qUtf8Printable(quorby::PrinterTarget(*m_printer)) : "no printer");
        return nullptr;
    }
    m_job = std::make_unique<QtPageDevice>(*m_printer, m_painter, false);
    // The device stays owned by m_job; the pointer is valid until EndJob or ReleasePrinter.
    return m_job.get();
}

bool QtPrintFramework::EndJob(bool drawn) {
    m_job.reset();
    if (!drawn) {
        // The abort has to precede end(), which would otherwise finish the job as a complete one.
        m_printer->abort();
    }
    // Kept out of the condition below so that the painter is ended for an aborted job too.
    const bool ended = m_painter.end();
    const bool ok = drawn && ended && m_printer->printerState() != QPrinter::Error;
    if (!ok) {
        qCWarning(logPrint, "the job on %s %s", qUtf8Printable(quorby::PrinterTarget(*m_printer)),
                  drawn ? "failed at its end" : "was aborted: a page could not be drawn");
    }
    return ok;
}

void QtPrintFramework::ViewRefused() {
    qCInfo(logPrint, "nothing printed: the game allows no printing now, or the print dialog was cancelled");
}

// The preview runs a loop of its own until it closes; the game's timers keep running meanwhile. Without
// a frame to show it in there is no preview.
void QtPrintFramework::OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) {
    // Without a frame this goes back unchanged: the count asked for, and no printing.
    PreviewOutcome outcome{pages, false};
    if (m_frame != nullptr) {
        FramePreview& preview = m_frame->Preview();
        PrintPreviewPane pane(
            view, info, *m_printer, pages, [&preview] { preview.Close(); }, m_parent);
        pane.hide();
        m_frame->SetPreviewPane(&pane);
        QEventLoop loop;
        preview.Open([&loop] { loop.quit(); });
        if (m_runPreview) {
            // A preview that has already closed must not enter the loop: a quit() before exec() is
            // lost, and the loop would wait for another.
            m_runPreview(pane);
        } else if (preview.IsOpen()) {
            loop.exec();
        }
        // The runner may return with the preview still open. After the loop the pane's own
        // callback has usually closed it before.
        preview.Close();
        // The pane lives on this stack frame, so the host has to let go of it before the block
        // ends.
        m_frame->SetPreviewPane(nullptr);
        outcome = {pane.PreviewPages(), pane.PrintRequested()};
    }
    // Called once on either path, after the pane and its loop are gone, so whatever it starts does
    // not run inside the preview.
    closed(outcome);
}

} // namespace quorby
