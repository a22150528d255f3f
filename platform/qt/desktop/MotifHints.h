// The Motif window manager hints that tell an X11 window manager which decorations and functions a frame
// wants, derived from the frame's window style.
#pragma once

#include <cstdint>

namespace quorby {

// The first three fields of the _MOTIF_WM_HINTS property, with the bits that window managers read.
struct MotifHints {
    static constexpr std::uint32_t kFunctions = 1U << 0; // flags: the functions field counts
    static constexpr std::uint32_t kDecorations = 1U << 1;

    static constexpr std::uint32_t kFuncResize = 1U << 1;
    static constexpr std::uint32_t kFuncMove = 1U << 2;
    static constexpr std::uint32_t kFuncMinimize = 1U << 3;
    static constexpr std::uint32_t kFuncMaximize = 1U << 4;
    static constexpr std::uint32_t kFuncClose = 1U << 5;

    static constexpr std::uint32_t kDecorBorder = 1U << 1;
    static constexpr std::uint32_t kDecorResizeHandle = 1U << 2;
    static constexpr std::uint32_t kDecorTitle = 1U << 3;
    static constexpr std::uint32_t kDecorMenu = 1U << 4;
    static constexpr std::uint32_t kDecorMinimize = 1U << 5;
    static constexpr std::uint32_t kDecorMaximize = 1U << 6;

    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;

    friend bool operator==(const MotifHints&, const MotifHints&) = default;
};

// Decorations: only the parts the style names (a caption gives title and border; no buttons or window
// menu unless the style has them). Functions: close always, so that the window manager's own close key
// (Alt+F4) reaches the program as a close request; minimise only with its box. A maximized frame keeps
// move, resize and maximise without the box: window managers grant the maximized state only to a window
// they may move, resize and maximise (mutter turns a request for it from any other window into a
// restore), and keep a maximized window in place themselves.
MotifHints MotifHintsForStyle(std::uint32_t style);

} // namespace quorby
