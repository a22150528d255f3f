/*
 * Shows a print job's pages in a child pane of the frame and runs a nested message loop until the
 * preview is closed. The callback that Run gives to the frame's preview sets m_done, which ends
 * the loop. Changes of zoom, page count and size go through Relayout, which computes the layout
 * and resizes the canvas, then through ScrollTo, which clamps the position and sets the scroll
 * bars, to Redraw. Painting only copies the finished canvas, so a change shows only after Redraw
 * has run.
 */
#include "platform/win32/PrintPreviewWindow.h"

#include <algorithm>
#include <array>

#include "platform/framework/PrintMessages.h"
#include "platform/win32/PreviewSheet.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FrameWindow.h"

namespace quorby {

namespace {

constexpr const wchar_t* PREVIEW_CLASS = L"QuorbyPrintPreview";
constexpr const wchar_t* PAGE_CLASS = L"QuorbyPreviewPage";
enum ButtonId { ID_PRINT = 1001, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ONE_PAGE, ID_TWO_PAGES, ID_CLOSE };
constexpr int BUTTON_WIDTH = 96;
constexpr int BUTTON_HEIGHT = 26;
// The buttons start half a gap down, which leaves the other half between them and the page.
constexpr int BAR_HEIGHT = BUTTON_HEIGHT + PREVIEW_GAP;
constexpr int SCROLL_LINE = 40; // pixels per arrow key and per wheel line
// Without a printer the page is a Letter sheet at 600 dpi with quarter-inch margins.
constexpr Size STAND_IN_PAGE{4800, 6300};
constexpr Size STAND_IN_DPI{600, 600};
constexpr Color DESK_COLOR = MakeColor(128, 128, 128);

struct ButtonSpec {
    int id;
    std::string_view text;
};
// The order here is the order from left to right and, as the buttons are created in it, the Tab
// order too.
constexpr std::array<ButtonSpec, 6> BUTTONS{{
    {ID_PRINT, PREVIEW_PRINT},
    {ID_ZOOM_IN, PREVIEW_ZOOM_IN},
    {ID_ZOOM_OUT, PREVIEW_ZOOM_OUT},
    {ID_ONE_PAGE, PREVIEW_ONE_PAGE},
    {ID_TWO_PAGES, PREVIEW_TWO_PAGES},
    {ID_CLOSE, PREVIEW_CLOSE},
}};

// The keys that scroll the page wherever the keyboard is in the pane (the arrows move among the buttons
// while one of them has it, as in a dialog).
bool IsPageKey(WPARAM key) {
    return key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END;
}

// WM_NCCREATE carries the pointer given to CreateWindowExW; it is stored with the window and read
// back for later messages. A message that comes before it, or after the destructor has cleared it,
// yields null.
template <typename T> T* SelfOf(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(HINSTANCE instance, Win32FrameWindow& frame, View& view,
                                       const PrintInfo& info, HDC printer)
    : m_instance(instance), m_frame(frame), m_view(view), m_info(info), m_measure(printer) {
    if (printer != nullptr) {
        m_pageSize = {::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES)};
        m_pageDpi = {::GetDeviceCaps(printer, LOGPIXELSX), ::GetDeviceCaps(printer, LOGPIXELSY)};
    } else {
        m_standIn = ::CreateCompatibleDC(nullptr);
        m_measure = m_standIn;
        m_pageSize = STAND_IN_PAGE;
        m_pageDpi = STAND_IN_DPI;
    }
    // Set on the pane's own copy, so the caller's job description does not change.
    m_info.m_bPreview = true;
}

// The frame lets go of the pane before the window is destroyed. Clearing the stored pointers first
// sends the messages of the destruction to DefWindowProcW instead of an object that is half gone;
// destroying the pane takes its buttons and page along.
PrintPreviewWindow::~PrintPreviewWindow() {
    m_frame.Preview().Close();
    m_frame.SetPreviewPane(nullptr);
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        ::SetWindowLongPtrW(m_page, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hwnd);
    }
    if (m_standIn != nullptr) {
        ::DeleteDC(m_standIn);
    }
}

bool PrintPreviewWindow::RegisterClasses(HINSTANCE instance) {
    WNDCLASSEXW pane{};
    pane.cbSize = sizeof pane;
    pane.lpfnWndProc = &PrintPreviewWindow::PaneProc;
    pane.hInstance = instance;
    pane.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    pane.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    pane.lpszClassName = PREVIEW_CLASS;
    WNDCLASSEXW page = pane;
    page.lpfnWndProc = &PrintPreviewWindow::PageProc;
    page.hbrBackground = nullptr; // the canvas covers it
    page.lpszClassName = PAGE_CLASS;
    // A second preview in the same process finds the classes registered, which counts as success.
    const auto registered = [](const WNDCLASSEXW& wc) {
        return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    };
    return registered(pane) && registered(page);
}

bool PrintPreviewWindow::Create() {
    if (!RegisterClasses(m_instance) || m_frame.Handle() == nullptr) {
        return false;
    }
    // The pane starts hidden and one pixel in size; the real layout waits for a WM_SIZE that comes
    // once m_page is set. WS_EX_CONTROLPARENT lets the dialog keys reach the controls inside.
    m_hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, PREVIEW_CLASS, WideFromLatin1(PREVIEW_TITLE).c_str(),
                               WS_CHILD | WS_CLIPCHILDREN, 0, 0, 1, 1, m_frame.Handle(), nullptr, m_instance,
                               this);
    if (m_hwnd == nullptr) {
        return false;
    }
    CreateButtons();
    // Made after the buttons, so it comes last in the Tab order.
    m_page =
        ::CreateWindowExW(0, PAGE_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL, 0,
                          BAR_HEIGHT, 1, 1, m_hwnd, nullptr, m_instance, this);
    return m_page != nullptr;
}

void PrintPreviewWindow::CreateButtons() {
    int x = PREVIEW_GAP;
    for (const ButtonSpec& b : BUTTONS) {
        HWND button = ::CreateWindowExW(
            0, L"BUTTON", WideFromLatin1(b.text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            x, PREVIEW_GAP / 2, BUTTON_WIDTH, BUTTON_HEIGHT, m_hwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), m_instance, nullptr);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                       TRUE);
        x += BUTTON_WIDTH + PREVIEW_GAP;
    }
    // A job of one page has nothing to show in a second slot.
    ::EnableWindow(::GetDlgItem(m_hwnd, ID_TWO_PAGES), m_info.m_nMaxPage > m_info.m_nMinPage);
}

PreviewOutcome PrintPreviewWindow::Run(int pages) {
    // A count other than 2 means one page.
    m_pages = pages == 2 ? 2 : 1;
    // Windows made before the failure are left to the destructor.
    if (!Create()) {
        return {m_pages, false};
    }
    m_frame.SetPreviewPane(m_hwnd);
    m_frame.Preview().Open([this] { m_done = true; });
    ::SetFocus(m_page);
    // A loop of its own, as a modal dialog has: timer ticks of the game keep arriving, the frame's
    // accelerators are not translated, and the keys move among the buttons as in a dialog.
    MSG msg{};
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop.
    while (!m_done && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tested before IsDialogMessageW, so that these keys scroll the page even when a button
        // has the focus.
        if (msg.message == WM_KEYDOWN && IsPageKey(msg.wParam) && ::IsChild(m_hwnd, msg.hwnd)) {
            OnKey(msg.wParam);
            continue;
        }
        // A message it handles has already been dispatched and must not be dispatched again.
        if (::IsDialogMessageW(m_hwnd, &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The quit message was meant for the loop outside this one, so it is posted again for that
    // loop to end as well.
    if (!m_done && msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    }
    m_frame.Preview().Close();
    return {m_pages, m_printRequested};
}

// At least 1 by 1, since the canvas cannot be made with an empty side.
Size PrintPreviewWindow::PageArea() const {
    RECT client{};
    ::GetClientRect(m_page, &client);
    return {std::max<int>(1, client.right), std::max<int>(1, client.bottom)};
}

void PrintPreviewWindow::Layout() {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    ::MoveWindow(m_page, 0, BAR_HEIGHT, client.right, std::max<int>(1, client.bottom - BAR_HEIGHT), TRUE);
    // MoveWindow brings the page a WM_SIZE, and so a layout, only when its size changes; this call
    // covers a move that leaves the size alone.
    Relayout(m_zoom, m_pages);
}

// A new zoom keeps the point at the middle of the page area where it was on the pages.
void PrintPreviewWindow::Relayout(int zoom, int pages) {
    const Size area = PageArea();
    const PreviewLayout before = m_layout;
    // Zooming past either end stays at the limit, so the buttons need no check of their own.
    m_zoom = std::clamp(zoom, 0, PREVIEW_MAX_ZOOM);
    m_pages = pages;
    m_layout = LayOutPreview(area, m_pageSize, m_pageDpi, m_pages, m_zoom);
    Point scroll;
    // The first layout has no earlier content: there is no middle to keep, and the scaling would
    // divide by zero.
    if (before.content.cx > 0 && before.content.cy > 0) {
        // The middle is scaled by the growth of the content. With an area 800 wide, a scroll of
        // 100 and content growing from 1000 to 2000, the middle moves from 500 to 1000 and the
        // scroll becomes 600. The product is taken in long long, as it may not fit an int.
        scroll.x = static_cast<int>(static_cast<long long>(m_scroll.x + area.cx / 2) * m_layout.content.cx /
                                    before.content.cx) -
                   area.cx / 2;
        scroll.y = static_cast<int>(static_cast<long long>(m_scroll.y + area.cy / 2) * m_layout.content.cy /
                                    before.content.cy) -
                   area.cy / 2;
    }
    // The canvas must have its new size before ScrollTo, which ends by drawing on it.
    m_canvas.Resize(area.cx, area.cy);
    ScrollTo(scroll);
}

// Callers may pass a position outside the content: it is clamped here, and the bars are set from
// the clamped value.
void PrintPreviewWindow::ScrollTo(Point scroll) {
    const Size area = PageArea();
    m_scroll = ClampScroll(scroll, m_layout.content, area);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        // SIF_DISABLENOSCROLL greys a bar that is not needed instead of hiding it. A hidden bar
        // would change the client area and bring another WM_SIZE in the middle of a layout.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The range includes its last value. Content of 2000 in an area of 800 gives a maximum of
        // 1999, and the bar then stops at 1999 - 800 + 1 = 1200, where the content's end meets the
        // area's.
        si.nMax = (bar == SB_HORZ ? m_layout.content.cx : m_layout.content.cy) - 1;
        si.nPage = static_cast<UINT>(bar == SB_HORZ ? area.cx : area.cy);
        si.nPos = bar == SB_HORZ ? m_scroll.x : m_scroll.y;
        ::SetScrollInfo(m_page, bar, &si, TRUE);
    }
    Redraw();
}

// The pages are drawn anew from the prepared job each time, as the printer would get them.
void PrintPreviewWindow::Redraw() {
    HDC dc = m_canvas.Dc();
    // There is no canvas before the first layout or when its bitmap could not be made.
    if (dc == nullptr) {
        return;
    }
    HBRUSH desk = ::CreateSolidBrush(DESK_COLOR);
    const RECT all{0, 0, m_canvas.Width(), m_canvas.Height()};
    ::FillRect(dc, &all, desk);
    ::DeleteObject(desk);
    for (std::size_t slot = 0; slot < m_layout.sheets.size(); ++slot) {
        const Rect& s = m_layout.sheets[slot];
        // Sheets are laid out in content coordinates; taking off the scroll gives their place on
        // the canvas.
        const Rect shown{s.left - m_scroll.x, s.top - m_scroll.y, s.right - m_scroll.x,
                         s.bottom - m_scroll.y};
        if (shown.right <= 0 || shown.bottom <= 0 || shown.left >= m_canvas.Width() ||
            shown.top >= m_canvas.Height()) {
            continue;
        }
        // For a job that starts at page 3, slots 0 and 1 show pages 3 and 4.
        const int page = m_info.m_nMinPage + static_cast<int>(slot);
        // Lives for one pass of the loop, so the canvas has its own mapping and clip back before
        // the next sheet sets others.
        PreviewSheet sheet(dc, shown, m_pageSize, m_measure);
        if (page <= m_info.m_nMaxPage) {
            DrawPreviewPages(m_view, m_info, sheet, {page, page});
        } else {
            sheet.StartPage(page); // a slot past the job's end is blank paper
        }
    }
    ::InvalidateRect(m_page, nullptr, FALSE);
}

void PrintPreviewWindow::OnButton(int id) {
    switch (id) {
    case ID_PRINT:
        // Nothing is printed from here: Run returns the flag once its loop has ended, and the
        // caller acts on it.
        m_printRequested = true;
        m_frame.Preview().Close();
        break;
    case ID_ZOOM_IN:
        Relayout(m_zoom + 1, m_pages);
        break;
    case ID_ZOOM_OUT:
        Relayout(m_zoom - 1, m_pages);
        break;
    case ID_ONE_PAGE:
    case ID_TWO_PAGES:
        Relayout(m_zoom, id == ID_TWO_PAGES ? 2 : 1);
        break;
    case ID_CLOSE:
    case IDCANCEL: // Escape, from the dialog keys
        m_frame.Preview().Close();
        break;
    default:
        break;
    }
}

void PrintPreviewWindow::OnKey(WPARAM key) {
    const Size area = PageArea();
    Point to = m_scroll;
    switch (key) {
    case VK_LEFT:
        to.x -= SCROLL_LINE;
        break;
    case VK_RIGHT:
        to.x += SCROLL_LINE;
        break;
    case VK_UP:
        to.y -= SCROLL_LINE;
        break;
    case VK_DOWN:
        to.y += SCROLL_LINE;
        break;
    case VK_PRIOR:
        // A page step keeps 40 pixels of the old view: an area 600 high moves by 560. One only 60
        // high would move by 20, so the step is raised to a line's 40.
        to.y -= std::max(SCROLL_LINE, area.cy - SCROLL_LINE);
        break;
    case VK_NEXT:
        to.y += std::max(SCROLL_LINE, area.cy - SCROLL_LINE);
        break;
    case VK_HOME:
        to = {0, 0};
        break;
    case VK_END:
        // Lies past the last valid position; ScrollTo brings it back to the bottom right.
        to = {m_layout.content.cx, m_layout.content.cy};
        break;
    default:
        return;
    }
    ScrollTo(to);
}

void PrintPreviewWindow::OnScrollBar(int bar, WPARAM request) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(m_page, bar, &si);
    int pos = si.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        pos -= SCROLL_LINE;
        break;
    case SB_LINEDOWN:
        pos += SCROLL_LINE;
        break;
    case SB_PAGEUP:
        pos -= static_cast<int>(si.nPage);
        break;
    case SB_PAGEDOWN:
        pos += static_cast<int>(si.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The position in the message has only 16 bits; the one from GetScrollInfo has 32, which
        // tall content at a high zoom may need.
        pos = si.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = si.nMax;
        break;
    // Other requests, such as the end of a scroll, move nothing and need no redraw.
    default:
        return;
    }
    ScrollTo(bar == SB_HORZ ? Point{pos, m_scroll.y} : Point{m_scroll.x, pos});
}

LRESULT CALLBACK PrintPreviewWindow::PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = SelfOf<PrintPreviewWindow>(hwnd, message, lParam);
    // m_hwnd is set only when CreateWindowExW has returned, so the messages sent during creation
    // get the default handling. PageProc does the same by m_page.
    if (self == nullptr || self->m_hwnd != hwnd) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandlePane(message, wParam, lParam);
}

LRESULT CALLBACK PrintPreviewWindow::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = SelfOf<PrintPreviewWindow>(hwnd, message, lParam);
    if (self == nullptr || self->m_page != hwnd) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandlePage(message, wParam, lParam);
}

LRESULT PrintPreviewWindow::HandlePane(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnButton(LOWORD(wParam));
        return 0;
    case WM_SIZE:
        // The pane can be sized before Create has made the page.
        if (m_page != nullptr) {
            Layout();
        }
        return 0;
    // The pane takes no keys itself; the page gets the focus, so that the arrows scroll.
    case WM_SETFOCUS:
        ::SetFocus(m_page);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // A wheel turned while a button has the keyboard still scrolls the page.
        return ::SendMessageW(m_page, message, wParam, lParam);
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

LRESULT PrintPreviewWindow::HandlePage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(m_page, &ps);
        m_canvas.CopyTo(dc, {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
        ::EndPaint(m_page, &ps);
        return 0;
    }
    // Reported as erased, since WM_PAINT covers the area from the canvas and a background drawn
    // first would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS; // the arrows scroll the page, not move among the buttons
    case WM_KEYDOWN:
        OnKey(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_page);
        return 0;
    // Must be answered here: DefWindowProcW passes a wheel message to the parent, and the pane
    // would send it straight back.
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        const int lines = GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        const bool across = message == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0;
        // One notch is 120, so 3 lines or 120 pixels. Turning the wheel toward the user gives -120
        // and scrolls down by 120; a positive horizontal turn already means right and keeps its
        // sign.
        const int by = (message == WM_MOUSEHWHEEL ? lines : -lines) * SCROLL_LINE;
        ScrollTo(across ? Point{m_scroll.x + by, m_scroll.y} : Point{m_scroll.x, m_scroll.y + by});
        return 0;
    }
    case WM_HSCROLL:
        OnScrollBar(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        OnScrollBar(SB_VERT, wParam);
        return 0;
    case WM_SIZE:
        Relayout(m_zoom, m_pages);
        return 0;
    default:
        return ::DefWindowProcW(m_page, message, wParam, lParam);
    }
}

} // namespace quorby
