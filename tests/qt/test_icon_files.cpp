// The desktop icons in packaging/icons come from the same design as icon 128: the 16 and 32 pixel files
// are its images pixel for pixel, and every size the package installs is there.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <string>

#include "app/Resources/IconResource.h"

namespace quorby {
namespace {

// The source tree from the environment, else from where Qt Test says the tests' sources are.
QString IconPath(const std::string& name) {
    const char* source = std::getenv("QUORBY_SOURCE_DIR");
    const std::string root = source ? source : QT_TESTCASE_SOURCEDIR "/..";
    return QString::fromStdString(root + "/packaging/icons/" + name);
}

QRgb Argb(const IconImage& image, int x, int y) {
    const auto i = static_cast<std::size_t>(y * image.width + x);
    if (image.mask[i]) {
        return 0;
    }
    const Color c = image.palette[image.pixels[i]];
    return qRgba(RedOf(c), GreenOf(c), BlueOf(c), 255);
}

TEST(IconFiles, SmallPngsAreTheResourceImages) {
    for (const IconImage& image : MainIconImages()) {
        const QImage png = QImage(IconPath("quorby-" + std::to_string(image.width) + ".png"))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.width(), image.width);
        ASSERT_EQ(png.height(), image.height);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const QRgb want = Argb(image, x, y);
                const QRgb got = png.pixel(x, y);
                ASSERT_EQ(qAlpha(got) == 0 ? 0u : got, want) << image.width << ": " << x << "," << y;
            }
        }
    }
}

TEST(IconFiles, EveryPackagedSizeAndTheSvgExist) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage png(IconPath("quorby-" + std::to_string(size) + ".png"));
        EXPECT_EQ(png.size(), QSize(size, size)) << size;
        EXPECT_TRUE(png.hasAlphaChannel()) << size;
    }
    QFile svg(IconPath("quorby.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().startsWith("<svg "));
}

} // namespace
} // namespace quorby
