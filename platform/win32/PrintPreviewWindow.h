// The print preview on Windows: a pane that takes the view's place in the main window, with the same
// buttons along its top as the Linux preview (Print, Zoom In, Zoom Out, One Page, Two Pages, Close) and
// the page below, scrollable by keys, wheel and scroll bars when zoomed in. The view draws the page
// through the GDI surface exactly as for the printer, mapped from the page's device pixels onto the
// screen and measured on the printer. Its loop handles keys as a dialog's does: Tab, the buttons'
// underlined letters with Alt, and Escape, which closes it as the Close button and Alt+F4 do.
#pragma once

#include "platform/framework/PreviewLayout.h"
#include "platform/framework/PrintFlow.h"
#include "platform/win32/MemoryBitmap.h"
#include "platform/win32/Win32Api.h"

namespace quorby {

class Win32FrameWindow;

class PrintPreviewWindow {
  public:
    // printer: the default printer's device context, or none (a Letter page at 600 dpi stands in, its
    // text measured on a memory device context).
    PrintPreviewWindow(HINSTANCE instance, Win32FrameWindow& frame, View& view, const PrintInfo& info,
                       HDC printer);
    ~PrintPreviewWindow();
    PrintPreviewWindow(const PrintPreviewWindow&) = delete;
    PrintPreviewWindow& operator=(const PrintPreviewWindow&) = delete;

    // Shows the preview in `pages` page slots until the user closes it; returns what the user left it
    // with.
    PreviewOutcome Run(int pages);

  private:
    static bool RegisterClasses(HINSTANCE instance);
    static LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandlePane(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandlePage(UINT message, WPARAM wParam, LPARAM lParam);
    bool Create();
    void CreateButtons();
    void Layout();
    void Relayout(int zoom, int pages);
    void Redraw();
    void ScrollTo(Point scroll);
    void OnButton(int id);
    void OnKey(WPARAM key);
    void OnScrollBar(int bar, WPARAM request);
    Size PageArea() const;

    HINSTANCE m_instance;
    Win32FrameWindow& m_frame;
    View& m_view;
    PrintInfo m_info;
    HDC m_measure;           // where text is measured: the printer, or the stand-in's memory DC
    HDC m_standIn = nullptr; // owned when there is no printer
    Size m_pageSize;         // the page's drawing size in device pixels
    Size m_pageDpi;          // device pixels per inch across and down
    HWND m_hwnd = nullptr;   // the pane
    HWND m_page = nullptr;   // the page area under the buttons
    MemoryBitmap m_canvas;
    PreviewLayout m_layout;
    Point m_scroll;
    int m_pages = 1;
    int m_zoom = 0;
    bool m_done = false;
    bool m_printRequested = false;
};

} // namespace quorby
