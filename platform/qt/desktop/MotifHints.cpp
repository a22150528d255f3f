/*
 * Builds Motif hints from a window style by testing its bits group by group and adding the
 * matching decoration and function bits to fields that start at zero.
 */
#include "platform/qt/desktop/MotifHints.h"

#include "platform/framework/Application.h"

namespace quorby {

namespace {
constexpr std::uint32_t kWsBorder = 0x00800000;
} // namespace

MotifHints MotifHintsForStyle(std::uint32_t style) {
    MotifHints hints;
    // Both fields are marked as counting, so a decorations field left at zero asks for no
    // decoration instead of being ignored.
    hints.flags = MotifHints::kFunctions | MotifHints::kDecorations;
    // The whole mask must match: WS_CAPTION is 0x00C00000 and contains kWsBorder, so a style with
    // only 0x00800000 gets a border but no title.
    const auto has = [style](std::uint32_t bits) { return (style & bits) == bits; };
    if (has(WS_CAPTION)) {
        hints.decorations |= MotifHints::kDecorTitle | MotifHints::kDecorBorder;
    } else if (has(kWsBorder)) {
        hints.decorations |= MotifHints::kDecorBorder;
    }
    hints.functions = MotifHints::kFuncClose;
    if (has(WS_THICKFRAME)) {
        hints.decorations |= MotifHints::kDecorResizeHandle | MotifHints::kDecorBorder;
        hints.functions |= MotifHints::kFuncResize;
    }
    if (has(WS_CAPTION) || has(WS_MAXIMIZE)) {
        hints.functions |= MotifHints::kFuncMove;
    }
    if (has(WS_MAXIMIZE)) {
        hints.functions |= MotifHints::kFuncResize | MotifHints::kFuncMaximize;
    }
    if (has(WS_SYSMENU)) {
        hints.decorations |= MotifHints::kDecorMenu;
    }
    if (has(WS_MINIMIZEBOX)) {
        hints.decorations |= MotifHints::kDecorMinimize;
        hints.functions |= MotifHints::kFuncMinimize;
    }
    if (has(WS_MAXIMIZEBOX)) {
        hints.decorations |= MotifHints::kDecorMaximize;
        hints.functions |= MotifHints::kFuncMaximize;
    }
    return hints;
}

} // namespace quorby
