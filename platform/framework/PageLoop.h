// The page loop every print job and every preview runs: the view's begin, each page of the span on the
// back end's page device, the view's end. A back end supplies only the device: its surface and its
// begin and end of a page.
#pragma once

#include "platform/Geometry.h"
#include "platform/Surface.h"
#include "platform/framework/View.h"

namespace quorby {

// The job's length when the view has not set its last page.
constexpr int PRINT_PAGES_UNKNOWN = 0xFFFF;

// Where a job's or a preview's pages are drawn.
class PageDevice {
  public:
    virtual ~PageDevice() = default;
    // The surface every page of the job is drawn on.
    virtual Surface& PageSurface() = 0;
    // The page's drawing rectangle: the printable area in device pixels, from (0, 0).
    virtual Rect DrawingRect() = 0;
    // The device's begin and end of a page; false when the device failed, which ends the job.
    virtual bool StartPage(int page) = 0;
    virtual bool EndPage() = 0;
};

struct PageSpan {
    int first = 1;
    int last = 1;
    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};

// The pages of the job, narrowed to the range the user chose in the print dialog.
PageSpan PagesToDraw(const PrintInfo& info);

// The framework's preparation of a page, which the view does not change: printing goes on while the
// job's last page is known, and for a job of unknown length on its first page only.
bool LetsPrintingGoOn(const PrintInfo& info, const PageSpan& span);

// OnBeginPrinting, then page after page of the span while printing goes on (start, OnPrint, end; a view
// that clears m_bContinuePrinting makes its page the last), then OnEndPrinting. False when the device
// failed; OnEndPrinting runs all the same.
bool DrawPages(View& view, PrintInfo& info, PageDevice& device, const PageSpan& span);

} // namespace quorby
