/*
 * Maps page units onto the sheet by window and viewport extents: a page 4800 wide on a sheet 480
 * wide puts ten units in a pixel. The clip is set before the mapping, as it is given in screen
 * pixels.
 */
#include "platform/win32/PreviewSheet.h"

namespace quorby {

PreviewSheet::PreviewSheet(HDC screen, const Rect& onScreen, Size page, HDC measure)
    : m_screen(screen), m_saved(::SaveDC(screen)), m_page(page) {
    ::IntersectClipRect(screen, onScreen.left, onScreen.top, onScreen.right, onScreen.bottom);
    ::SetMapMode(screen, MM_ANISOTROPIC);
    ::SetWindowExtEx(screen, page.cx, page.cy, nullptr);
    ::SetViewportExtEx(screen, onScreen.Width(), onScreen.Height(), nullptr);
    ::SetViewportOrgEx(screen, onScreen.left, onScreen.top, nullptr);
    m_surface.emplace(screen, 1.0, nullptr, measure);
}

PreviewSheet::~PreviewSheet() {
    // The surface restores its own saved state, nested inside m_saved, so it must go first.
    m_surface.reset();
    ::RestoreDC(m_screen, m_saved);
}

// A sheet is white paper before the page is drawn on it.
bool PreviewSheet::StartPage(int page) {
    (void)page;
    const RECT paper{0, 0, m_page.cx, m_page.cy};
    ::FillRect(m_screen, &paper, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return true;
}

} // namespace quorby
