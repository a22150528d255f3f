/*
 * Narrows a job's pages to the user's range, then has the view draw them one by one between the
 * device's start and end, with PrintInfo carrying state both ways.
 */
#include "platform/framework/PageLoop.h"

#include <algorithm>

namespace quorby {

PageSpan PagesToDraw(const PrintInfo& info) {
    // std::clamp needs ordered bounds, so last never falls below the minimum page.
    const int last = std::max(info.m_nMinPage, info.m_nMaxPage);
    PageSpan span{info.m_nMinPage, last};
    if (info.m_nFromPage > 0) {
        span.first = std::clamp(info.m_nFromPage, info.m_nMinPage, last);
        // With pages 1 to 5, a choice of 4 to 2 becomes 4 to 4.
        span.last = std::clamp(info.m_nToPage > 0 ? info.m_nToPage : last, span.first, last);
    }
    return span;
}

bool LetsPrintingGoOn(const PrintInfo& info, const PageSpan& span) {
    return info.m_nMaxPage != PRINT_PAGES_UNKNOWN || info.m_nCurPage == span.first;
}

bool DrawPages(View& view, PrintInfo& info, PageDevice& device, const PageSpan& span) {
    Surface& surface = device.PageSurface();
    info.m_rectDraw = device.DrawingRect();
    view.OnBeginPrinting(surface, info);
    bool ok = true;
    for (int page = span.first; page <= span.last; ++page) {
        info.m_nCurPage = page;
        // Set anew for each page; at unknown length the second page stops here, with ok still
        // true.
        info.m_bContinuePrinting = LetsPrintingGoOn(info, span);
        if (!info.m_bContinuePrinting) {
            break;
        }
        ok = device.StartPage(page);
        if (!ok) {
            break;
        }
        info.m_rectDraw = device.DrawingRect();
        view.OnPrint(surface, info);
        ok = device.EndPage();
        if (!ok || !info.m_bContinuePrinting) {
            break;
        }
    }
    view.OnEndPrinting(surface, info);
    return ok;
}

} // namespace quorby
