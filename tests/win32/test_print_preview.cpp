// The print preview's page on Windows breaks its lines where the printed page does, at every zoom and in
// one or two page slots, here on the stand-in printer of a machine without one (a Letter page at 600 dpi
// measured on a memory device context). Measured on the screen instead, the sheets break them elsewhere,
// which is the fault the test is there to catch.
#include <gtest/gtest.h>

#include "app/QuorbyView.h"
#include "platform/testing/ServiceDoubles.h"
#include "tests/win32/PreviewLines.h"

namespace quorby {
namespace {

TEST(PreviewSheet, BreaksLinesAsThePrintedPageAtEveryZoom) {
    ServiceDoubles doubles;
    CQuorbyView view(FlowServices{doubles.random, doubles.clock, doubles.timer, doubles.sound, doubles.shell,
                                  doubles.window});
    RecordingSurface screen;
    view.OnDraw(screen); // the first repaint records the client width that printing needs
    HDC printer = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(testing_preview::ExpectPreviewLinesAsPrinted(view, printer, {4800, 6300}, {600, 600}))
        << "measured on the screen, some zoom breaks the lines elsewhere";
    ::DeleteDC(printer);
}

} // namespace
} // namespace quorby
