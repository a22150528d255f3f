// The window icon built from the icon resource: every image is offered at its own size pixel for pixel,
// other sizes come from the best image, and asking for pixmaps runs no cache timer (checked by the idle
// wake-up benchmark, not here).
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/Resources/IconResource.h"
#include "platform/qt/framework/IconImages.h"

namespace quorby {
namespace {

TEST(IconImages, OffersEveryImageAtItsOwnSize) {
    const auto images = MainIconImages();
    const QIcon icon = ToQIcon(images);
    ASSERT_FALSE(icon.isNull());
    QList<QSize> sizes;
    for (const IconImage& image : images) {
        sizes.append(QSize(image.width, image.height));
        const QImage want = ToQImage(image).convertToFormat(QImage::Format_ARGB32);
        const QImage got = icon.pixmap(sizes.back()).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(got, want) << image.width;
    }
    EXPECT_EQ(icon.availableSizes(), sizes);
}

TEST(IconImages, OtherSizesComeFromTheBestImage) {
    const QIcon icon = ToQIcon(MainIconImages());
    const struct {
        QSize asked;
        QSize given;
    } cases[] = {
        {{24, 24}, {24, 24}}, // the 32 image scaled down
        {{8, 8}, {8, 8}},     // the 16 image scaled down
        {{64, 64}, {32, 32}}, // never scaled up
        {{64, 20}, {20, 20}}, // kept square
    };
    for (const auto& c : cases) {
        EXPECT_EQ(icon.actualSize(c.asked), c.given) << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(icon.pixmap(c.asked).size(), c.given) << c.asked.width() << "x" << c.asked.height();
    }
    EXPECT_FALSE(icon.pixmap(QSize(16, 16), QIcon::Disabled).isNull());
}

TEST(IconImages, NoValidImageGivesANullIcon) {
    EXPECT_TRUE(ToQIcon({}).isNull());
}

} // namespace
} // namespace quorby
