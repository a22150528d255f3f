// Shared by the preview tests: the wrapped text blocks of a page as the view draws them (recorded once
// through a recording surface), laid out on the printer's own surface and on the preview's sheets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/PreviewLayout.h"
#include "platform/testing/RecordingSurface.h"
#include "platform/win32/MemoryBitmap.h"
#include "platform/win32/PreviewSheet.h"

namespace quorby::testing_preview {

// The preview's page area on a 1280 x 1024 screen.
constexpr Size kArea{1264, 940};

struct TextBlock {
    std::string text;
    Rect rect;
    unsigned flags;
    FontSpec font;
};

// The wrapped text blocks of the view's page on a drawing rectangle of `page`.
inline std::vector<TextBlock> PageTextBlocks(View& view, Size page) {
    RecordingSurface recorded;
    PrintInfo info;
    info.m_rectDraw = {0, 0, page.cx, page.cy};
    view.OnPrint(recorded, info);
    std::vector<TextBlock> blocks;
    for (const SurfaceOp& op : recorded.Ops()) {
        if (op.kind == SurfaceOpKind::DrawText && (op.flags & DT_WORDBREAK) != 0 && op.state.font) {
            blocks.push_back({op.text, op.rect, op.flags, *op.state.font});
        }
    }
    return blocks;
}

inline std::vector<GdiSurface::PlacedLine> LinesOn(GdiSurface& surface, const TextBlock& block) {
    const Font font(block.font);
    surface.SelectFont(&font);
    return surface.LayOutText(block.text, block.rect, block.flags);
}

// The preview's lines equal the printed page's at every zoom, in one and in two page slots. Returns
// whether sheets measured on the screen instead break some line elsewhere.
inline bool ExpectPreviewLinesAsPrinted(View& view, HDC printer, Size page, Size dpi) {
    const std::vector<TextBlock> blocks = PageTextBlocks(view, page);
    EXPECT_FALSE(blocks.empty()) << "the page has its text block";
    MemoryBitmap screen;
    EXPECT_TRUE(screen.Resize(kArea.cx, kArea.cy));
    bool screenBreaksElsewhere = false;
    for (const TextBlock& block : blocks) {
        std::vector<GdiSurface::PlacedLine> printed;
        {
            GdiSurface paper(printer);
            printed = LinesOn(paper, block);
        }
        EXPECT_GT(printed.size(), 5U);
        for (const int slots : {1, 2}) {
            for (int zoom = 0; zoom <= PREVIEW_MAX_ZOOM; ++zoom) {
                SCOPED_TRACE(std::to_string(slots) + " page(s), zoom " + std::to_string(zoom));
                const Rect sheet = LayOutPreview(kArea, page, dpi, slots, zoom).sheets.front();
                {
                    PreviewSheet preview(screen.Dc(), sheet, page, printer);
                    EXPECT_EQ(LinesOn(preview.Gdi(), block), printed);
                }
                PreviewSheet onScreen(screen.Dc(), sheet, page, screen.Dc());
                screenBreaksElsewhere = screenBreaksElsewhere || LinesOn(onScreen.Gdi(), block) != printed;
            }
        }
    }
    return screenBreaksElsewhere;
}

} // namespace quorby::testing_preview
