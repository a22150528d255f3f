#include "platform/win32/Win32PrintFramework.h"

#include "platform/framework/PrintMessages.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/PrintPreviewWindow.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/WideText.h"

namespace quorby {

namespace {

constexpr const wchar_t* DOCUMENT_NAME = L"Quorby";

std::wstring DeviceName(HGLOBAL devNames) {
    std::wstring name;
    if (devNames != nullptr) {
        if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames))) {
            name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
            ::GlobalUnlock(devNames);
        }
    }
    return name;
}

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

Win32PrintFramework::~Win32PrintFramework() {
    ReleasePrinter();
}

void Win32PrintFramework::ReleasePrinter() {
    if (m_printer != nullptr) {
        ::DeleteDC(m_printer);
        m_printer = nullptr;
    }
}

HDC Win32PrintFramework::DefaultPrinter() {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_shell.Owner();
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!::PrintDlgW(&pd)) {
        return nullptr;
    }
    m_printerName = DeviceName(pd.hDevNames);
    FreeDialogMemory(pd);
    return pd.hDC;
}

// The dialog offers page 1 only: the range is fixed and the selection is not offered.
bool Win32PrintFramework::DoPreparePrinting(View& view, PrintInfo& info) {
    (void)view;
    ReleasePrinter();
    if (info.m_bPreview || info.m_bDirect) {
        m_printer = DefaultPrinter();
        if (m_printer == nullptr && !info.m_bPreview) {
            m_shell.AppMessageBox(NO_PRINTER_TEXT);
            return false;
        }
        return true;
    }
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_shell.Owner();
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
    return m_printer != nullptr;
}

void Win32PrintFramework::OnFilePrint(View& view, bool direct) {
    if (m_bBusy) {
        return;
    }
    m_bBusy = true;
    PrintInfo info;
    info.m_bDirect = direct;
    if (view.OnPreparePrinting(info)) {
        if (m_printer == nullptr) {
            m_printer = DefaultPrinter();
        }
        if (m_printer != nullptr) {
            RunJob(view, info);
        } else {
            m_shell.AppMessageBox(NO_PRINTER_TEXT);
        }
    }
    ReleasePrinter();
    m_bBusy = false;
}

void Win32PrintFramework::RunJob(View& view, PrintInfo& info) {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = DOCUMENT_NAME;
    bool ok = ::StartDocW(m_printer, &doc) > 0;
    if (ok) {
        info.m_rectDraw = PrintableRect(m_printer);
        GdiSurface s(m_printer);
        view.OnBeginPrinting(s, info);
        for (info.m_nCurPage = info.m_nMinPage;
             ok && info.m_bContinuePrinting && info.m_nCurPage <= info.m_nMaxPage; ++info.m_nCurPage) {
            ok = ::StartPage(m_printer) > 0;
            if (ok) {
                view.OnPrint(s, info);
                ok = ::EndPage(m_printer) > 0;
            }
            info.m_bContinuePrinting = info.m_bContinuePrinting && info.m_nCurPage < info.m_nMaxPage;
        }
        view.OnEndPrinting(s, info);
    }
    if (ok) {
        ok = ::EndDoc(m_printer) > 0;
    } else {
        ::AbortDoc(m_printer);
    }
    if (!ok) {
        m_shell.Warn(std::string(PRINT_FAILED_TEXT) + Utf8FromWide(m_printerName) + ".");
    }
}

void Win32PrintFramework::OnFilePrintPreview(View& view) {
    if (m_bBusy) {
        return;
    }
    m_bBusy = true;
    PrintInfo info;
    info.m_bPreview = true;
    info.m_nNumPreviewPages = m_nNumPreviewPages;
    bool printAfter = false;
    if (view.OnPreparePrinting(info)) {
        PrintPreviewWindow preview(m_instance, m_shell.Owner(), view, info, m_printer);
        const int shown = preview.Run(info.m_nNumPreviewPages == 2 ? 2 : 1);
        // Only a count the user changed is kept, so an absent setting stays absent.
        if (shown != (m_nNumPreviewPages == 2 ? 2 : 1)) {
            m_nNumPreviewPages = shown;
        }
        printAfter = preview.PrintRequested();
    }
    ReleasePrinter();
    m_bBusy = false;
    if (printAfter) {
        OnFilePrint(view, false);
    }
}

} // namespace quorby
