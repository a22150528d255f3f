#include "platform/win32/PrintPreviewWindow.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/framework/PrintFlow.h"
#include "platform/framework/PrintMessages.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/WideText.h"

namespace quorby {

namespace {

constexpr const wchar_t* PREVIEW_CLASS = L"QuorbyPrintPreview";
enum ButtonId { ID_PRINT = 1001, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ONE_PAGE, ID_TWO_PAGES, ID_CLOSE };
constexpr int BUTTON_WIDTH = 96;
constexpr int BUTTON_HEIGHT = 26;
constexpr int GAP = 8;
constexpr int MAX_ZOOM = 8;
// Without a printer the page is a Letter sheet at 600 dpi with quarter-inch margins.
constexpr Size STAND_IN_PAGE{4800, 6300};
constexpr Size STAND_IN_DPI{600, 600};
constexpr Color DESK_COLOR = MakeColor(128, 128, 128);

struct ButtonSpec {
    int id;
    std::string_view text;
};
constexpr std::array<ButtonSpec, 6> BUTTONS{{
    {ID_PRINT, PREVIEW_PRINT},
    {ID_ZOOM_IN, PREVIEW_ZOOM_IN},
    {ID_ZOOM_OUT, PREVIEW_ZOOM_OUT},
    {ID_ONE_PAGE, PREVIEW_ONE_PAGE},
    {ID_TWO_PAGES, PREVIEW_TWO_PAGES},
    {ID_CLOSE, PREVIEW_CLOSE},
}};

} // namespace

PrintPreviewWindow::PrintPreviewWindow(HINSTANCE instance, HWND owner, View& view, const PrintInfo& info,
                                       HDC printer)
    : m_instance(instance), m_owner(owner), m_view(view), m_info(info) {
    if (printer != nullptr) {
        m_page = {::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES)};
        m_pageInch = {::GetDeviceCaps(printer, LOGPIXELSX), ::GetDeviceCaps(printer, LOGPIXELSY)};
    } else {
        m_page = STAND_IN_PAGE;
        m_pageInch = STAND_IN_DPI;
    }
    m_info.m_bPreview = true;
    m_info.m_rectDraw = {0, 0, m_page.cx, m_page.cy};
}

PrintPreviewWindow::~PrintPreviewWindow() {
    Finish();
}

int PrintPreviewWindow::Run(int pages) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PrintPreviewWindow::WndProc;
    wc.hInstance = m_instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = PREVIEW_CLASS;
    ::RegisterClassExW(&wc);

    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = (work.right - work.left) * 4 / 5;
    const int h = (work.bottom - work.top) * 4 / 5;
    m_pages = pages == 2 ? 2 : 1;
    m_hwnd = ::CreateWindowExW(
        0, PREVIEW_CLASS, WideFromLatin1(PREVIEW_TITLE).c_str(),
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, work.left + (work.right - work.left - w) / 2,
        work.top + (work.bottom - work.top - h) / 2, w, h, m_owner, nullptr, m_instance, this);
    if (m_hwnd == nullptr) {
        return m_pages;
    }
    CreateButtons();
    Layout();
    if (m_owner != nullptr) {
        ::EnableWindow(m_owner, FALSE);
    }
    ::ShowWindow(m_hwnd, SW_SHOW);
    ::SetForegroundWindow(m_hwnd);
    ::SetFocus(m_hwnd);
    // A loop of its own, as a modal dialog has: timer ticks of the game keep arriving.
    MSG msg{};
    while (!m_done && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE &&
            ::GetAncestor(msg.hwnd, GA_ROOT) == m_hwnd) {
            Finish();
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    }
    Finish();
    return m_pages;
}

void PrintPreviewWindow::Finish() {
    m_done = true;
    if (m_owner != nullptr) {
        ::EnableWindow(m_owner, TRUE);
    }
    if (m_hwnd != nullptr) {
        HWND hwnd = m_hwnd;
        m_hwnd = nullptr;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd);
        if (m_owner != nullptr) {
            ::SetForegroundWindow(m_owner);
            ::SetFocus(m_owner);
        }
    }
}

void PrintPreviewWindow::CreateButtons() {
    int x = GAP;
    for (const ButtonSpec& b : BUTTONS) {
        HWND button = ::CreateWindowExW(
            0, L"BUTTON", WideFromLatin1(b.text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, GAP / 2,
            BUTTON_WIDTH, BUTTON_HEIGHT, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
            m_instance, nullptr);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                       TRUE);
        x += BUTTON_WIDTH + GAP;
    }
    // A job of one page has nothing to show in a second slot.
    ::EnableWindow(::GetDlgItem(m_hwnd, ID_TWO_PAGES), m_info.m_nMaxPage > m_info.m_nMinPage);
}

void PrintPreviewWindow::Layout() {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    const int top = BUTTON_HEIGHT + GAP;
    m_canvas.Resize(std::max<int>(1, client.right), std::max<int>(1, client.bottom - top));
    Redraw();
}

// The pages fit the canvas at zoom 0; each step enlarges them by a quarter, centred.
void PrintPreviewWindow::Redraw() {
    if (m_canvas.Dc() == nullptr) {
        return;
    }
    HDC dc = m_canvas.Dc();
    HBRUSH desk = ::CreateSolidBrush(DESK_COLOR);
    const RECT all{0, 0, m_canvas.Width(), m_canvas.Height()};
    ::FillRect(dc, &all, desk);
    ::DeleteObject(desk);
    // The page's shape on screen follows its size in inches.
    const double pageW = static_cast<double>(m_page.cx) / m_pageInch.cx;
    const double pageH = static_cast<double>(m_page.cy) / m_pageInch.cy;
    const double fit = std::min((m_canvas.Width() - 2.0 * GAP * m_pages) / (pageW * m_pages),
                                (m_canvas.Height() - 2.0 * GAP) / pageH);
    const double scale = fit * (1.0 + 0.25 * m_zoom);
    const int w = std::max(1, static_cast<int>(pageW * scale));
    const int h = std::max(1, static_cast<int>(pageH * scale));
    const int totalW = w * m_pages + GAP * (m_pages - 1);
    int x = (m_canvas.Width() - totalW) / 2;
    const int y = (m_canvas.Height() - h) / 2;
    for (int page = 0; page < m_pages; ++page) {
        const RECT sheet{x, y, x + w, y + h};
        ::FillRect(dc, &sheet, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (page + m_info.m_nMinPage <= m_info.m_nMaxPage) {
            DrawPage(dc, {x, y, x + w, y + h}, page + m_info.m_nMinPage);
        }
        x += w + GAP;
    }
    if (m_hwnd != nullptr) {
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

// One page slot of the preview: the page's device pixels mapped onto the sheet's rectangle on the
// screen, so the view draws in printer units.
class PrintPreviewWindow::Sheet final : public PageDevice {
  public:
    Sheet(HDC dc, const Rect& onScreen, Size page) : m_dc(dc), m_saved(::SaveDC(dc)), m_page(page) {
        ::IntersectClipRect(dc, onScreen.left, onScreen.top, onScreen.right, onScreen.bottom);
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, page.cx, page.cy, nullptr);
        ::SetViewportExtEx(dc, onScreen.Width(), onScreen.Height(), nullptr);
        ::SetViewportOrgEx(dc, onScreen.left, onScreen.top, nullptr);
        m_surface.emplace(dc);
    }
    ~Sheet() override {
        m_surface.reset();
        ::RestoreDC(m_dc, m_saved);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    Surface& PageSurface() override { return *m_surface; }
    Rect DrawingRect() override { return {0, 0, m_page.cx, m_page.cy}; }
    bool StartPage(int page) override {
        (void)page;
        return true;
    }
    bool EndPage() override { return true; }

  private:
    HDC m_dc;
    int m_saved;
    Size m_page;
    std::optional<GdiSurface> m_surface;
};

void PrintPreviewWindow::DrawPage(HDC dc, const Rect& onScreen, int page) {
    Sheet sheet(dc, onScreen, m_page);
    DrawPreviewPages(m_view, m_info, sheet, {page, page});
}

void PrintPreviewWindow::OnButton(int id) {
    switch (id) {
    case ID_PRINT:
        m_printRequested = true;
        Finish();
        break;
    case ID_ZOOM_IN:
        m_zoom = std::min(MAX_ZOOM, m_zoom + 1);
        Redraw();
        break;
    case ID_ZOOM_OUT:
        m_zoom = std::max(0, m_zoom - 1);
        Redraw();
        break;
    case ID_ONE_PAGE:
    case ID_TWO_PAGES:
        m_pages = id == ID_TWO_PAGES ? 2 : 1;
        Redraw();
        break;
    case ID_CLOSE:
        Finish();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK PrintPreviewWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<PrintPreviewWindow*>(create->lpCreateParams)->m_hwnd =
            hwnd; // creation messages come before it returns
    }
    auto* self = reinterpret_cast<PrintPreviewWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT PrintPreviewWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnButton(LOWORD(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(m_hwnd, &ps);
        const RECT bar{0, 0, m_canvas.Width(), BUTTON_HEIGHT + GAP};
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNFACE));
        ::BitBlt(dc, 0, BUTTON_HEIGHT + GAP, m_canvas.Width(), m_canvas.Height(), m_canvas.Dc(), 0, 0,
                 SRCCOPY);
        ::EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_CLOSE:
        Finish();
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

} // namespace quorby
