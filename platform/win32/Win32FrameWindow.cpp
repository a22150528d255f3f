#include "platform/win32/Win32FrameWindow.h"

namespace quorby {

namespace {

constexpr const wchar_t* FRAME_CLASS = L"QuorbyFrame";

} // namespace

RECT MaximisedFrame(const RECT& work, std::uint32_t style) {
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, style & ~WS_MAXIMIZE, FALSE, 0);
    // The caption stays on the screen; the borders, left, right, top and bottom, lie outside the area.
    return {work.left + frame.left, work.top - frame.bottom, work.right + frame.right,
            work.bottom + frame.bottom};
}

namespace {

// The work area of the window's monitor (the primary one before there is a window).
RECT WorkArea(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

} // namespace

bool Win32FrameWindow::RegisterClass(HINSTANCE instance, int iconId) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Win32FrameWindow::WndProc;
    wc.hInstance = instance;
    wc.hIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, 32, 32, 0));
    wc.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = nullptr;
    wc.lpszClassName = FRAME_CLASS;
    const bool frame = ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return frame && Win32ViewWindow::RegisterClass(instance);
}

Win32FrameWindow::~Win32FrameWindow() {
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hwnd);
    }
    if (m_accelerators != nullptr) {
        ::DestroyAcceleratorTable(m_accelerators);
    }
    if (m_menuDetached && m_menu != nullptr) {
        ::DestroyMenu(m_menu); // a window destroys only the menu it shows
    }
}

bool Win32FrameWindow::Create(std::uint32_t style, int resourceId) {
    m_style = style;
    HMENU menu = ::LoadMenuW(m_instance, MAKEINTRESOURCEW(resourceId));
    m_menu = menu;
    m_accelerators = ::LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(resourceId));
    // The style as the frame asked for it (the framework's title bit, FWS_ADDTOTITLE, lies in the word of
    // class-specific styles, which this class does not use), but made at the maximised place and maximised
    // when shown: Wine never resizes the X window of a window that is maximised already, so one created
    // maximised would keep the default size on a screen without a window manager.
    const RECT r = MaximisedFrame(WorkArea(nullptr), style);
    m_hwnd = ::CreateWindowExW(0, FRAME_CLASS, L"", style & ~WS_MAXIMIZE, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, nullptr, menu, m_instance, this);
    if (m_hwnd == nullptr) {
        return false;
    }
    PlaceMaximised();
    return m_view.Create(m_hwnd, m_instance);
}

RECT Win32FrameWindow::MaximisedRect() const {
    return MaximisedFrame(WorkArea(m_hwnd), m_style);
}

void Win32FrameWindow::PlaceMaximised() {
    const RECT r = MaximisedRect();
    ::SetWindowPos(m_hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_placed = true;
}

void Win32FrameWindow::Show() {
    ::ShowWindow(m_hwnd, (m_style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
    PlaceMaximised(); // where Wine left a window without a sizing border as it was
    ::SetForegroundWindow(m_hwnd);
    ::SetFocus(m_view.Handle());
    m_view.UpdateNow();
}

void Win32FrameWindow::Close() {
    if (m_hwnd != nullptr) {
        ::PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
    }
}

LRESULT CALLBACK Win32FrameWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<Win32FrameWindow*>(create->lpCreateParams)->m_hwnd =
            hwnd; // creation messages come before it returns
    }
    auto* self = reinterpret_cast<Win32FrameWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

void Win32FrameWindow::UpdateMenu(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1)) {
            continue; // separators and submenus
        }
        ::EnableMenuItem(menu, static_cast<UINT>(i),
                         MF_BYPOSITION |
                             (m_router.IsCommandEnabled(static_cast<int>(id)) ? MF_ENABLED : MF_GRAYED));
    }
}

HWND Win32FrameWindow::ClientChild() const {
    return m_preview.IsOpen() && m_pane != nullptr ? m_pane : m_view.Handle();
}

bool Win32FrameWindow::IsMenuBarShown() const {
    return m_hwnd != nullptr && ::GetMenu(m_hwnd) != nullptr;
}

void Win32FrameWindow::ShowMenuBar(bool shown) {
    if (m_hwnd != nullptr) {
        ::SetMenu(m_hwnd, shown ? m_menu : nullptr);
        m_menuDetached = !shown;
    }
}

// The view keeps its size and its pixels while hidden, so it comes back exactly as it was.
void Win32FrameWindow::ShowPreviewPane(bool shown) {
    if (m_pane == nullptr) {
        return;
    }
    if (shown) {
        RECT client{};
        ::GetClientRect(m_hwnd, &client);
        ::MoveWindow(m_pane, 0, 0, client.right, client.bottom, TRUE);
        ::ShowWindow(m_pane, SW_SHOW);
        ::ShowWindow(m_view.Handle(), SW_HIDE);
        ::SetFocus(m_pane);
    } else {
        ::ShowWindow(m_view.Handle(), SW_SHOW);
        ::ShowWindow(m_pane, SW_HIDE);
        ::SetFocus(m_view.Handle());
    }
}

LRESULT Win32FrameWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (m_preview.FrameCommandsActive()) {
            m_router.RunCommand(LOWORD(wParam));
        }
        return 0;
    case WM_CLOSE:
        // A close request while the preview shows (Alt+F4, another program's, the taskbar's) ends the
        // preview only.
        if (!m_preview.TakeCloseRequest()) {
            ::DestroyWindow(m_hwnd);
        }
        return 0;
    case WM_INITMENUPOPUP:
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_SIZE:
        if (HWND child = ClientChild(); child != nullptr) {
            ::MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        if (HWND child = ClientChild(); child != nullptr) {
            ::SetFocus(child);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1; // the view covers the client
    case WM_GETMINMAXINFO: {
        // Maximised as Windows maximises, also where the window system would leave it alone.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const RECT r = MaximisedRect();
        info->ptMaxPosition = {r.left, r.top};
        info->ptMaxSize = info->ptMaxTrackSize = {r.right - r.left, r.bottom - r.top};
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        // Once placed, the window keeps its place and size: it can be neither moved nor sized.
        if (m_placed) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            const RECT r = MaximisedRect();
            pos->x = r.left;
            pos->y = r.top;
            pos->cx = r.right - r.left;
            pos->cy = r.bottom - r.top;
        }
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MINIMIZE:
        case SC_RESTORE:
            return 0;
        default:
            return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    case WM_DESTROY:
        m_hwnd = nullptr;
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

} // namespace quorby
