#include "platform/qt/print/QtPrintFramework.h"

#include <QPrintDialog>
#include <string>

#include "platform/qt/dialogs/ActivateOnShow.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/print/PrintPreviewDialog.h"
#include "platform/qt/print/Printers.h"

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

// The main window takes the keyboard back when the preview closes, also without a window manager.
void RunPreviewModal(PrintPreviewDialog& dialog) {
    ExecActivated(dialog);
}

} // namespace

QtPrintFramework::QtPrintFramework(QWidget* parent, Shell& shell)
    : PrintFlow(shell), m_parent(parent), m_runDialog(RunStandardDialog), m_runPreview(RunPreviewModal) {}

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
    m_standIn = false;
    if (!m_runDialog(*m_printer, info, m_parent)) {
        m_printer.reset();
        return false;
    }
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
    return true;
}

void QtPrintFramework::ReleasePrinter() {
    m_job.reset();
    if (m_painter.isActive()) {
        m_painter.end();
    }
    m_printer.reset();
    m_standIn = false;
}

// The message boxes take Latin-1; a character beyond it shows as a question mark.
std::string QtPrintFramework::PrinterTarget() const {
    return m_printer ? quorby::PrinterTarget(*m_printer).toUtf8().toStdString() : std::string();
}

PageDevice* QtPrintFramework::StartJob() {
    if (!m_printer || !m_painter.begin(m_printer.get())) {
        return nullptr;
    }
    m_job = std::make_unique<QtPageDevice>(*m_printer, m_painter, false);
    return m_job.get();
}

bool QtPrintFramework::EndJob(bool drawn) {
    m_job.reset();
    if (!drawn) {
        m_printer->abort();
    }
    const bool ended = m_painter.end();
    return drawn && ended && m_printer->printerState() != QPrinter::Error;
}

void QtPrintFramework::OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) {
    PreviewOutcome outcome;
    {
        PrintPreviewDialog dialog(view, info, *m_printer, pages, m_parent);
        m_openPreview = &dialog;
        m_runPreview(dialog);
        m_openPreview = nullptr;
        outcome = {dialog.PreviewPages(), dialog.PrintRequested()};
    }
    closed(outcome);
}

bool QtPrintFramework::ClosePreview() {
    if (m_openPreview == nullptr) {
        return false;
    }
    m_openPreview->reject();
    return true;
}

} // namespace quorby
