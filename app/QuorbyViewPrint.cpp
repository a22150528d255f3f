// CQuorbyView's printing: the print commands go to the framework unchanged; the view enables them,
// prepares the one-page job and draws the page.
#include "app/QuorbyView.h"
#include "print/PrintedPage.h"

namespace quorby {

namespace {

bool IsPrintCommand(int id) {
    return id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT || id == ID_FILE_PRINT_PREVIEW;
}

} // namespace

bool CQuorbyView::OnCommand(int id) {
    switch (id) {
    case ID_FILE_PRINT:
        OnFilePrint(false);
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrint(true);
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    default:
        return false;
    }
}

bool CQuorbyView::OnUpdateCommand(int id, CmdUI& ui) {
    if (!IsPrintCommand(id)) {
        return false;
    }
    ui.Enable(IsPrintableState(m_flow.GetState()));
    return true;
}

// A round refuses at once; before the first repaint the screen has no width yet and nothing is printed.
bool CQuorbyView::OnPreparePrinting(PrintInfo& info) {
    if (!IsPrintableState(m_flow.GetState())) {
        return false;
    }
    info.SetMaxPage(1);
    if (!PrintAllowed(m_flow.GetState(), m_layout.m_rcClient.Width())) {
        return false;
    }
    return DoPreparePrinting(info);
}

void CQuorbyView::OnBeginPrinting(Surface& s, PrintInfo& info) {
    (void)s, (void)info;
}

void CQuorbyView::OnPrint(Surface& s, PrintInfo& info) {
    if (!PrintAllowed(m_flow.GetState(), m_layout.m_rcClient.Width())) {
        return;
    }
    const PageContent content{.state = m_flow.GetState(),
                              .record = m_record,
                              .date = m_strDate,
                              .help1 = m_screens.Help1(),
                              .help2 = m_screens.Help2(),
                              .gridPen = m_palette.m_penGrid.get()};
    PrintPage(m_print, s, info, content);
}

void CQuorbyView::OnEndPrinting(Surface& s, PrintInfo& info) {
    (void)s, (void)info;
}

} // namespace quorby
