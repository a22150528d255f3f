#include "platform/qt/print/QtPrintFramework.h"

#include <QPrintDialog>
#include <string>

#include "platform/framework/PrintMessages.h"
#include "platform/qt/dialogs/ActivateOnShow.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/print/PrintJob.h"
#include "platform/qt/print/PrintPreviewDialog.h"
#include "platform/qt/print/Printers.h"

namespace quorby {

namespace {

// The standard dialog, limited to the job's pages. On a machine without printers it still offers
// printing to a PDF file, which then starts out at the default path.
bool RunPrintDialog(QPrinter& printer, const PrintInfo& info, QWidget* parent) {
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

// Clears a flag when the scope ends, however it ends.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& m_flag;
};

} // namespace

QtPrintFramework::QtPrintFramework(QWidget* parent, Shell& shell)
    : m_parent(parent), m_shell(shell), m_runDialog(RunPrintDialog), m_runPreview(RunPreviewModal) {}

QtPrintFramework::~QtPrintFramework() = default;

std::unique_ptr<QPrinter> QtPrintFramework::WithPaper(std::unique_ptr<QPrinter> printer) const {
    if (m_pageSize) {
        printer->setPageSize(*m_pageSize);
    }
    return printer;
}

std::unique_ptr<QPrinter> QtPrintFramework::PrinterWithoutDialog() {
    if (!m_pdfOutput.isEmpty()) {
        return WithPaper(MakePdfPrinter(m_pdfOutput));
    }
    if (!HasInstalledPrinter()) {
        return WithPaper(MakePdfPrinter(DefaultPdfPath()));
    }
    return WithPaper(MakeDefaultPrinter());
}

bool QtPrintFramework::DoPreparePrinting(View& view, PrintInfo& info) {
    (void)view;
    if (info.m_bPreview || info.m_bDirect) {
        m_printer = PrinterWithoutDialog();
        return true;
    }
    m_printer = WithPaper(m_pdfOutput.isEmpty() ? MakeDefaultPrinter() : MakePdfPrinter(m_pdfOutput));
    if (!m_runDialog(*m_printer, info, m_parent)) {
        m_printer.reset();
        return false;
    }
    return true;
}

void QtPrintFramework::OnFilePrint(View& view, bool direct) {
    if (m_bBusy) {
        return;
    }
    BusyScope busy(m_bBusy);
    m_printer.reset();
    PrintInfo info;
    info.m_bDirect = direct;
    if (!view.OnPreparePrinting(info)) {
        m_printer.reset();
        return;
    }
    RunJob(view, info);
    m_printer.reset();
}

// A view that prepared without asking the framework gets the default printer.
void QtPrintFramework::RunJob(View& view, PrintInfo& info) {
    if (!m_printer) {
        m_printer = PrinterWithoutDialog();
    }
    const bool toFallbackPdf = m_pdfOutput.isEmpty() && WritesPdf(*m_printer) && !HasInstalledPrinter();
    if (!PrintJob(view, info, *m_printer)) {
        Tell(FromLatin1(PRINT_FAILED_TEXT) + PrinterTarget(*m_printer) + QStringLiteral("."));
        return;
    }
    // A page that went to a file nobody chose must say where it is.
    if (toFallbackPdf && info.m_bDirect) {
        Tell(FromLatin1(PRINT_SAVED_AS_PDF_TEXT) + m_printer->outputFileName());
    }
}

void QtPrintFramework::OnFilePrintPreview(View& view) {
    if (m_bBusy) {
        return;
    }
    bool printAfter = false;
    {
        BusyScope busy(m_bBusy);
        m_printer.reset();
        PrintInfo info;
        info.m_bPreview = true;
        info.m_nNumPreviewPages = m_nNumPreviewPages;
        if (!view.OnPreparePrinting(info)) {
            m_printer.reset();
            return;
        }
        if (!m_printer) {
            m_printer = PrinterWithoutDialog();
        }
        PrintPreviewDialog dialog(view, info, *m_printer, info.m_nNumPreviewPages, m_parent);
        m_openPreview = &dialog;
        m_runPreview(dialog);
        m_openPreview = nullptr;
        // Only a count the user changed is kept, so an absent setting stays absent.
        if (dialog.PreviewPages() != (m_nNumPreviewPages == 2 ? 2 : 1)) {
            m_nNumPreviewPages = dialog.PreviewPages();
        }
        printAfter = dialog.PrintRequested();
        m_printer.reset();
    }
    if (printAfter) {
        OnFilePrint(view, false);
    }
}

bool QtPrintFramework::ClosePreview() {
    if (m_openPreview == nullptr) {
        return false;
    }
    m_openPreview->reject();
    return true;
}

// The text names a file or a printer: it goes to the shell as UTF-8, whatever the locale.
void QtPrintFramework::Tell(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    m_shell.Warn(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace quorby
