#include "platform/framework/PrintFlow.h"

#include "platform/framework/PrintMessages.h"

namespace quorby {

int PreviewSlotsFor(int stored) {
    return stored == 2 ? 2 : 1;
}

int KeptPreviewPages(int stored, int shown) {
    return shown != PreviewSlotsFor(stored) ? shown : stored;
}

void DrawPreviewPages(View& view, const PrintInfo& prepared, PageDevice& device, const PageSpan& span) {
    PrintInfo info = prepared;
    info.m_bPreview = true;
    DrawPages(view, info, device, span);
}

// The preview and the direct print take the default printer; a preview without one shows the back
// end's stand-in page.
bool PrintFlow::DoPreparePrinting(View& view, PrintInfo& info) {
    (void)view;
    ReleasePrinter();
    m_bPrinterAsked = true;
    if (info.m_bPreview) {
        OpenDefaultPrinter();
        return true;
    }
    if (info.m_bDirect) {
        if (!OpenDefaultPrinter()) {
            m_shell.AppMessageBox(NO_PRINTER_TEXT);
            return false;
        }
        return true;
    }
    return RunPrintDialog(info);
}

// A command that arrives while another runs (or a preview shows) does nothing.
bool PrintFlow::BeginCommand() {
    if (m_bBusy) {
        return false;
    }
    m_bBusy = true;
    ReleasePrinter();
    m_bPrinterAsked = false;
    return true;
}

void PrintFlow::OnFilePrint(View& view, bool direct) {
    if (!BeginCommand()) {
        return;
    }
    PrintInfo info;
    info.m_bDirect = direct;
    if (view.OnPreparePrinting(info)) {
        // A view that prepared without asking the framework gets the default printer.
        if (HasPrinter() || OpenDefaultPrinter()) {
            RunJob(view, info);
        } else {
            m_shell.AppMessageBox(NO_PRINTER_TEXT);
        }
    } else {
        ViewRefused();
    }
    EndCommand();
}

void PrintFlow::RunJob(View& view, PrintInfo& info) {
    PageDevice* device = StartJob();
    const bool drawn = device != nullptr && DrawPages(view, info, *device, PagesToDraw(info));
    const bool ended = device != nullptr && EndJob(drawn);
    if (!drawn || !ended) {
        m_shell.Warn(std::string(PRINT_FAILED_TEXT) + PrinterTarget() + ".");
    } else if (info.m_bDirect && PrintsToStandIn()) {
        // A page that went to a file nobody chose must say where it is.
        m_shell.Warn(std::string(PRINT_SAVED_AS_PDF_TEXT) + PrinterTarget());
    }
}

void PrintFlow::OnFilePrintPreview(View& view) {
    if (!BeginCommand()) {
        return;
    }
    PrintInfo info;
    info.m_bPreview = true;
    info.m_nNumPreviewPages = m_nNumPreviewPages;
    if (!view.OnPreparePrinting(info)) {
        ViewRefused();
        EndCommand();
        return;
    }
    // A view that prepared without asking the framework gets the default printer.
    if (!m_bPrinterAsked) {
        OpenDefaultPrinter();
    }
    m_bPreviewOpen = true;
    OpenPreview(view, info, PreviewSlotsFor(m_nNumPreviewPages),
                [this, &view](const PreviewOutcome& outcome) { PreviewEnded(view, outcome); });
}

void PrintFlow::PreviewEnded(View& view, const PreviewOutcome& outcome) {
    if (!m_bPreviewOpen) {
        return; // told twice
    }
    m_bPreviewOpen = false;
    m_nNumPreviewPages = KeptPreviewPages(m_nNumPreviewPages, outcome.pages);
    EndCommand();
    if (outcome.print) {
        OnFilePrint(view, false);
    }
}

void PrintFlow::EndCommand() {
    ReleasePrinter();
    m_bBusy = false;
}

} // namespace quorby
