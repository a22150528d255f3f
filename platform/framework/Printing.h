// The framework's side of printing: what a print job or preview and the view tell each other, and the
// print and preview steps the view's handlers call.
#pragma once

#include "platform/Geometry.h"

namespace quorby {

// What a print job or preview tells the view, and what the view tells it back.
struct PrintInfo {
    bool m_bPreview = false;         // drawing for the print preview
    bool m_bDirect = false;          // print without the dialog
    bool m_bContinuePrinting = true; // the view clears it on its last page
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF; // 0xFFFF: the job's length is not known
    int m_nCurPage = 1;
    int m_nFromPage = 0; // the pages the user chose in the print dialog (0: the whole job)
    int m_nToPage = 0;
    int m_nNumPreviewPages = 0; // pages the preview shows side by side, from the settings (0: unset)
    Rect m_rectDraw;            // the page's drawing rectangle, in printer device pixels

    void SetMaxPage(int page) { m_nMaxPage = page; }
};

class View;

// The framework's side of a view's printing.
class PrintFramework {
  public:
    virtual ~PrintFramework() = default;
    // For the print command: the print dialog; for the preview and the direct print: the default
    // printer, no dialog. False when cancelled or no printer can be had.
    virtual bool DoPreparePrinting(View& view, PrintInfo& info) = 0;
    virtual void OnFilePrint(View& view, bool direct) = 0;
    virtual void OnFilePrintPreview(View& view) = 0;
};

// A print framework whose preview remembers how many pages it showed side by side.
class PreviewPrintFramework : public PrintFramework {
  public:
    // The stored setting at start, the user's last choice in the preview after.
    int PreviewPages() const { return m_nNumPreviewPages; }
    void SetPreviewPages(int pages) { m_nNumPreviewPages = pages; }

  protected:
    int m_nNumPreviewPages = 0;
};

} // namespace quorby
