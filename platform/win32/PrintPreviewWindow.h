// The print preview on Windows: a window of our own over the main window, with the same buttons as the
// Linux preview (Print, Zoom In, Zoom Out, One Page, Two Pages, Close). The view draws the page through
// the GDI surface exactly as for the printer, mapped from the page's device pixels onto the screen.
// Closing it (a button, Escape, Alt+F4) ends the preview only; the owner is disabled meanwhile.
#pragma once

#include "platform/win32/MemoryBitmap.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

class PrintPreviewWindow {
  public:
    // printer: the default printer's device context, or none (a Letter page at 600 dpi stands in).
    PrintPreviewWindow(HINSTANCE instance, HWND owner, View& view, const PrintInfo& info, HDC printer);
    ~PrintPreviewWindow();
    PrintPreviewWindow(const PrintPreviewWindow&) = delete;
    PrintPreviewWindow& operator=(const PrintPreviewWindow&) = delete;

    // Shows the preview with one or two pages side by side and returns, when it has closed, the count the
    // user left it with.
    int Run(int pages);
    bool PrintRequested() const { return m_printRequested; }

  private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateButtons();
    void Layout();
    void Redraw();
    class Sheet;
    void DrawPage(HDC dc, const Rect& onScreen, int page);
    void OnButton(int id);
    void Finish();

    HINSTANCE m_instance;
    HWND m_owner;
    View& m_view;
    PrintInfo m_info;
    Size m_page;     // the page's drawing size in device pixels
    Size m_pageInch; // device pixels per inch across and down
    HWND m_hwnd = nullptr;
    MemoryBitmap m_canvas;
    int m_pages = 1;
    int m_zoom = 0; // steps of 25 % above fitting the window
    bool m_done = false;
    bool m_printRequested = false;
};

} // namespace quorby
