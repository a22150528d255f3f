// The census of drawing objects: it counts only while it lives, the innermost one counts, and an object
// made before it and destroyed during it counts as one fewer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/DrawingObjects.h"

namespace quorby {
namespace {

TEST(DrawingObjectCensus, CountsWhatIsMadeAndDestroyedWhileItLives) {
    auto before = std::make_unique<Font>(FontSpec{});
    const Pen uncounted(MakeColor(1, 2, 3));
    std::optional<DrawingObjectCensus> outer(std::in_place);
    {
        const Brush brush(MakeColor(0, 0, 0));
        const Pen pen(MakeColor(0, 0, 0), 2);
        {
            const DrawingObjectCensus inner;
            const Font font(FontSpec{});
            EXPECT_EQ(inner.Fonts().live, 1);
            EXPECT_EQ(outer->Fonts().created, 0) << "the innermost census counts";
        }
        EXPECT_EQ(outer->Brushes().live, 1);
        EXPECT_EQ(outer->Pens().live, 1);
    }
    before.reset();
    EXPECT_EQ(outer->Brushes().live, 0);
    EXPECT_EQ(outer->Brushes().created, 1);
    EXPECT_EQ(outer->Pens().created, 1);
    EXPECT_EQ(outer->Fonts().live, -1) << "made before the census, destroyed during it";
    EXPECT_EQ(outer->Fonts().created, 0);
    outer.reset();
    const Brush afterwards(MakeColor(0, 0, 0)); // no census: nothing counts, nothing breaks
}

} // namespace
} // namespace quorby
