// One page slot of the print preview on Windows: the page's device pixels mapped onto the sheet's
// rectangle on the screen, so the view draws in printer units; text is measured and broken into lines
// on the printer's device context, so the screen shows the printed page's lines at every zoom.
#pragma once

#include <optional>

#include "platform/framework/PageLoop.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

class PreviewSheet final : public PageDevice {
  public:
    // screen: where the sheet is drawn, onScreen: the sheet there, page: the page's size in device
    // pixels, measure: the printer (or its stand-in) that text is measured on.
    PreviewSheet(HDC screen, const Rect& onScreen, Size page, HDC measure);
    ~PreviewSheet() override;
    PreviewSheet(const PreviewSheet&) = delete;
    PreviewSheet& operator=(const PreviewSheet&) = delete;

    Surface& PageSurface() override { return *m_surface; }
    GdiSurface& Gdi() { return *m_surface; }
    Rect DrawingRect() override { return {0, 0, m_page.cx, m_page.cy}; }
    bool StartPage(int page) override;
    bool EndPage() override { return true; }

  private:
    HDC m_screen;
    int m_saved;
    Size m_page;
    std::optional<GdiSurface> m_surface;
};

} // namespace quorby
