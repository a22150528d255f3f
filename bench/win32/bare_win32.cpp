// The anchors of the Windows figures, bare Win32 programs built with the game's flags: a window on the
// work area with a File and a Help menu, and
//   --tick   every 4 s erases seven numbers and draws seven new ones in bold Arial at the cell height
//            (cells of a 7 x 7 grid as the game's board), invalidating only those cells;
//   --page   paints one page of text once, then stays (the first-pixel figure).
// The least a program on this window system pays for the same visible work as the game.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// The wait between two deals in tick mode; SetTimer repeats by itself, so it is armed just once,
// in wWinMain.
constexpr UINT kTickMilliseconds = 4000;
constexpr int kGrid = 7;
constexpr int kNumbers = 7;
constexpr UINT_PTR kTimer = 1;
constexpr const wchar_t* kClass = L"QuorbyBareAnchor";
constexpr const wchar_t* kPage =
    L"This is a page of text, painted once, in the size and amount of the game's instruction screen. "
    L"A prime number is one that can only be divided by 1 and by itself. After the space bar, seven "
    L"numbers appear on a black background; one of them is prime. Find it and left-click on it. After "
    L"about four seconds the numbers are erased and appear again in other places, worth one point less. "
    L"In total there are seven chances. A game has twenty rounds, each with other numbers, and a recap of "
    L"every game played follows it. While you are playing, the round, the points and the score show on "
    L"the upper left of the screen. The recap has a line for every game played so far, up to twenty.\n\n"
    L"This is a page of text, painted once, in the size and amount of the game's instruction screen. "
    L"A prime number is one that can only be divided by 1 and by itself. After the space bar, seven "
    L"numbers appear on a black background; one of them is prime. Find it and left-click on it. After "
    L"about four seconds the numbers are erased and appear again in other places, worth one point less.\n\n"
    L"To play, press the space bar. To exit, press the Alt and F4 keys.";

// Set once in wWinMain before the window exists, so the first WM_PAINT already finds the right
// mode.
bool g_tick = false;
std::array<int, kNumbers> g_cells{}; // row * kGrid + column of each number shown
std::array<int, kNumbers> g_values{};
// A fixed start value: each run deals the same sequence of cells and values, which keeps runs
// comparable.
unsigned g_seed = 12345;

// One step of a linear congruential generator; the unsigned arithmetic wraps modulo 2^32 by
// definition. The low bits of such a generator repeat quickly, so the result comes from the upper
// 16. The first call gives the state 3554416254, whose upper half is 54236, and Next(7) returns
// 54236 % 7 = 0. The bound must be positive.
int Next(int bound) {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<int>((g_seed >> 16) % static_cast<unsigned>(bound));
}

// Works out the cell from the current client size on each call, so nothing has to be kept in step
// with the window. For a client area of 1100 x 1000, left is 110, top 71, width (1050 - 110) / 7 =
// 134 and height (900 - 71) / 7 = 118; index 9 is row 1, column 2, giving {378, 189, 512, 307}.
RECT Cell(HWND hwnd, int index) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int left = client.right / 10;
    const int top = client.bottom / 14;
    const int width = ((21 * client.right) / 22 - left) / kGrid;
    const int height = ((9 * client.bottom) / 10 - top) / kGrid;
    const int row = index / kGrid;
    const int column = index % kGrid;
    return {left + column * width, top + row * height, left + (column + 1) * width, top + (row + 1) * height};
}

// Passes FALSE so that the background is not erased separately: PaintNumbers fills the area black
// itself. The rectangles add up in the window's update region until the next WM_PAINT.
void InvalidateNumbers(HWND hwnd) {
    for (int cell : g_cells) {
        const RECT rc = Cell(hwnd, cell);
        ::InvalidateRect(hwnd, &rc, FALSE);
    }
}

// Overwrites the numbers shown, so their cells must be invalidated before this runs. One cell per
// row means that no two numbers can share a cell, without a check for duplicates.
void Deal() {
    for (int i = 0; i < kNumbers; ++i) {
        g_cells[i] = i * kGrid + Next(kGrid); // one per row, as a pattern of the game's
        // Values run from 2 to 401.
        g_values[i] = 2 + Next(400);
    }
}

// The dirty rectangle is the bounding box of the update region, so it may also cover cells that
// were not invalidated; the DC from BeginPaint clips drawing to the region itself.
void PaintNumbers(HDC dc, HWND hwnd, const RECT& dirty) {
    ::FillRect(dc, &dirty, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const RECT first = Cell(hwnd, 0);
    // A positive height asks CreateFontW for the cell height, ascent and descent together; a
    // negative one would mean the character height. A grid cell 118 high gives 118 * 8 / 10 = 94.
    const HFONT font = ::CreateFontW((first.bottom - first.top) * 8 / 10, 0, 0, 0, FW_BOLD, FALSE, FALSE,
                                     FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    // The old font is kept to be selected back at the end, since a GDI object must not be deleted
    // while a DC holds it.
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 230, 200));
    for (int i = 0; i < kNumbers; ++i) {
        RECT rc = Cell(hwnd, g_cells[i]);
        RECT overlap{};
        if (::IntersectRect(&overlap, &rc, &dirty)) {
            const std::wstring text = std::to_wstring(g_values[i]);
            ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

// Fills just the dirty part but lays out the whole text from the client size, so a partial repaint
// puts every line where it was before.
void PaintPage(HDC dc, HWND hwnd, const RECT& dirty) {
    const HBRUSH back = ::CreateSolidBrush(RGB(255, 230, 220));
    ::FillRect(dc, &dirty, back);
    ::DeleteObject(back);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const HFONT font = ::CreateFontW(client.bottom / 34, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_SWISS, L"Arial");
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    RECT text{client.right / 40, client.bottom / 24, client.right - client.right / 40, client.bottom};
    ::DrawTextW(dc, kPage, -1, &text, DT_WORDBREAK);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        // BeginPaint also validates the update region; without it Windows would go on sending
        // WM_PAINT.
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(hwnd, &ps);
        if (g_tick) {
            PaintNumbers(dc, hwnd, ps.rcPaint);
        } else {
            PaintPage(dc, hwnd, ps.rcPaint);
        }
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    // Arrives only in tick mode, the one mode that sets a timer. The order matters: Deal replaces
    // g_cells, so the old cells have to be invalidated first or their numbers would stay on the
    // screen.
    case WM_TIMER:
        InvalidateNumbers(hwnd); // the numbers shown go
        Deal();
        InvalidateNumbers(hwnd); // the new ones come
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The popups belong to the bar once appended, and the bar to the window it is given to, so
// destroying the window frees them all.
HMENU MenuBar() {
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 1, L"E&xit");
    HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, 2, L"&About");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // Anything without --tick, an empty command line included, selects the page.
    g_tick = std::wcsstr(commandLine, L"--tick") != nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClass;
    ::RegisterClassExW(&wc);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND hwnd = ::CreateWindowExW(0, kClass, L"Anchor", WS_OVERLAPPED | WS_CAPTION, work.left, work.top,
                                  work.right - work.left, work.bottom - work.top, nullptr, MenuBar(),
                                  instance, nullptr);
    // Must come before the window is shown: the first paint reads g_cells, which until now holds
    // seven zeros, all the same cell. UpdateWindow then paints at once, ahead of the message loop.
    Deal();
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    if (g_tick) {
        ::SetTimer(hwnd, kTimer, kTickMilliseconds, nullptr);
    }
    MSG msg{};
    // Ends on WM_QUIT, for which GetMessageW returns 0, and also on its error value -1.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
