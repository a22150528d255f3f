#include "platform/qt/framework/IconImages.h"

#include <QPixmap>

namespace quorby {

QImage ToQImage(const IconImage& image) {
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const bool masked = !image.mask.empty();
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count || image.palette.size() != 16 ||
        (masked && image.mask.size() != count)) {
        return QImage();
    }
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x);
            const Color c = image.palette[image.pixels[i] & 0x0F];
            const int alpha = masked && image.mask[i] != 0 ? 0 : 255;
            out.setPixel(x, y, qRgba(RedOf(c), GreenOf(c), BlueOf(c), alpha));
        }
    }
    return out;
}

QIcon ToQIcon(std::span<const IconImage> images) {
    QIcon icon;
    for (const IconImage& image : images) {
        const QImage pixels = ToQImage(image);
        if (!pixels.isNull()) {
            icon.addPixmap(QPixmap::fromImage(pixels));
        }
    }
    return icon;
}

} // namespace quorby
