/*
 * Obtains a printer device context, from the print dialog or the default printer, and runs a GDI
 * document on it. An opening call stores the context and the printer's name, the job and the
 * preview draw with that context, and ReleasePrinter drops both. Each opening overwrites the
 * stored handle, so ReleasePrinter must come between two openings. The page device from StartJob
 * stays owned here and dies in EndJob or ReleasePrinter.
 */
#include "platform/win32/Win32PrintFramework.h"

#include "platform/win32/PrintPreviewWindow.h"
#include "platform/win32/Utf8.h"

namespace quorby {

namespace {

constexpr const wchar_t* DOCUMENT_NAME = L"Quorby";

std::wstring DeviceName(HGLOBAL devNames) {
    std::wstring name;
    if (devNames != nullptr) {
        if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames))) {
            // The offset counts characters from the start of the block, not bytes, hence the cast
            // before the addition: an offset of 20 lies 40 bytes in.
            name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
            ::GlobalUnlock(devNames);
        }
    }
    return name;
}

// PrintDlgW leaves both blocks to its caller, so the name must be copied out before this runs.
void FreeDialogMemory(PRINTDLGW& pd) {
    if (pd.hDevMode != nullptr) {
        ::GlobalFree(pd.hDevMode);
    }
    if (pd.hDevNames != nullptr) {
        ::GlobalFree(pd.hDevNames);
    }
}

} // namespace

Rect PrintableRect(HDC printer) {
    return {0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES)};
}

Rect PrinterPageDevice::DrawingRect() {
    return PrintableRect(m_printer);
}

bool PrinterPageDevice::StartPage(int page) {
    (void)page;
    return ::StartPage(m_printer) > 0;
}

bool PrinterPageDevice::EndPage() {
    return ::EndPage(m_printer) > 0;
}

Win32PrintFramework::~Win32PrintFramework() {
    ReleasePrinter();
}

void Win32PrintFramework::ReleasePrinter() {
    // The job's surface draws on this context, so it goes before the context is deleted.
    m_job.reset();
    if (m_printer != nullptr) {
        ::DeleteDC(m_printer);
        m_printer = nullptr;
    }
    m_printerName.clear();
}

bool Win32PrintFramework::OpenDefaultPrinter() {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_shell.Owner();
    // PD_RETURNDEFAULT shows no dialog and requires both memory handles to be null on entry, as
    // the zeroed structure leaves them.
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!::PrintDlgW(&pd)) {
        return false;
    }
    m_printerName = DeviceName(pd.hDevNames);
    FreeDialogMemory(pd);
    m_printer = pd.hDC;
    return m_printer != nullptr;
}

// The dialog offers page 1 only: the range is fixed and the selection is not offered.
bool Win32PrintFramework::RunPrintDialog(PrintInfo& info) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_shell.Owner();
    // Copies are left to the driver through its device mode, so pd.nCopies is not read back.
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nMinPage = static_cast<WORD>(info.m_nMinPage);
    pd.nMaxPage = static_cast<WORD>(info.m_nMinPage);
    pd.nFromPage = pd.nToPage = static_cast<WORD>(info.m_nMinPage);
    pd.nCopies = 1;
    if (!::PrintDlgW(&pd)) {
        return false; // cancelled, or no printer (the dialog says so itself)
    }
    m_printerName = DeviceName(pd.hDevNames);
    FreeDialogMemory(pd);
    m_printer = pd.hDC;
    info.m_nFromPage = info.m_nToPage = info.m_nMinPage;
    return m_printer != nullptr;
}

std::string Win32PrintFramework::PrinterTarget() const {
    return Utf8FromWide(m_printerName);
}

PageDevice* Win32PrintFramework::StartJob() {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = DOCUMENT_NAME;
    if (m_printer == nullptr || ::StartDocW(m_printer, &doc) <= 0) {
        return nullptr;
    }
    m_job = std::make_unique<PrinterPageDevice>(m_printer);
    return m_job.get();
}

bool Win32PrintFramework::EndJob(bool drawn) {
    m_job.reset(); // the surface lets the device context go before the document ends
    if (!drawn) {
        ::AbortDoc(m_printer);
        return false;
    }
    return ::EndDoc(m_printer) > 0;
}

void Win32PrintFramework::OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) {
    PreviewOutcome outcome;
    {
        // The inner block destroys the preview before the callback runs, so by then it no longer
        // uses the printer context.
        PrintPreviewWindow preview(m_instance, m_frame, view, info, m_printer);
        outcome = preview.Run(pages);
    }
    closed(outcome);
}

} // namespace quorby
