// The Motif hints a frame's window style asks an X11 window manager for.
#include <gtest/gtest.h>

#include "platform/framework/Application.h"
#include "platform/qt/desktop/MotifHints.h"

namespace quorby {
namespace {

using H = MotifHints;

TEST(MotifHintsForStyle, NamesOnlyWhatTheStyleHas) {
    // The flags tell the window manager which of the other fields to heed. Every row expects both,
    // so the last row's zero decorations asks for a bare window instead of leaving the choice to
    // the window manager.
    constexpr std::uint32_t kBoth = H::kFunctions | H::kDecorations;
    struct Case {
        const char* what;
        std::uint32_t style;
        MotifHints hints;
    };
    // Functions and decorations are separate sets: the maximized first row may be resized and
    // maximized without showing a handle or button for it, while the caption alone gets neither
    // function.
    const Case cases[] = {
        {"the game's frame: caption, maximized, no box, menu or sizing border",
         0x01C08000,
         {kBoth, H::kFuncClose | H::kFuncMove | H::kFuncResize | H::kFuncMaximize,
          H::kDecorTitle | H::kDecorBorder}},
        {"the framework's default main window",
         WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
         {kBoth, H::kFuncClose | H::kFuncMove | H::kFuncResize | H::kFuncMinimize | H::kFuncMaximize,
          H::kDecorTitle | H::kDecorBorder | H::kDecorResizeHandle | H::kDecorMenu | H::kDecorMinimize |
              H::kDecorMaximize}},
        {"a caption alone",
         WS_CAPTION,
         {kBoth, H::kFuncClose | H::kFuncMove, H::kDecorTitle | H::kDecorBorder}},
        {"no caption: close only, no decoration", 0, {kBoth, H::kFuncClose, 0}},
    };
    for (const Case& c : cases) {
        // Compares flags, functions and decorations together; a mismatch names its row and the
        // remaining rows still run.
        EXPECT_EQ(MotifHintsForStyle(c.style), c.hints) << c.what;
    }
}

} // namespace
} // namespace quorby
