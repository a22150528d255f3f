/*
 * Turns 16-colour palette images into a QIcon that draws from its own list of pixmaps. ToQIcon
 * converts each image with ToQImage, drops those that come back null and gives the rest to an
 * ImageIconEngine. The engine answers Qt's requests through BestFor, which picks the source image;
 * actualSize works out the drawn size from it, pixmap scales to that size, and paint centres the
 * result.
 */
#include "platform/qt/framework/IconImages.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace quorby {

namespace {

// The icon's own images handed out as they are, or scaled down, without Qt's pixmap cache: an entry
// there keeps a flush timer running that wakes the idle game every 30 seconds or so until the entry goes.
class ImageIconEngine final : public QIconEngine {
  public:
    explicit ImageIconEngine(QList<QPixmap> pixmaps) : m_pixmaps(std::move(pixmaps)) {}

    // The caller owns the copy. Qt's lists and pixmaps share their data, so no pixels are
    // duplicated.
    QIconEngine* clone() const override { return new ImageIconEngine(m_pixmaps); }
    bool isNull() override { return m_pixmaps.isEmpty(); }
    QString key() const override { return QStringLiteral("quorby-images"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QPixmap& p : m_pixmaps) {
            sizes.append(p.size());
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap* best = BestFor(size);
        if (best == nullptr) {
            return {};
        }
        QSize actual = best->size();
        // Images are only ever shrunk. With a single 32x32 image, a request for 48x48 stays 32x32,
        // one for 24x24 gives 24x24, and one for 40x20 gives 20x20 because the proportions are
        // kept.
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap* best = BestFor(size);
        if (best == nullptr) {
            return {};
        }
        const QSize actual = actualSize(size, mode, state);
        // The proportions are already settled in actualSize, so the scaling may ignore them and
        // hit exactly that size.
        QPixmap pm = actual == best->size()
                         ? *best
                         : best->scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The disabled, active and selected looks come from the application's style, which needs
        // an application object; without one the plain image is returned.
        if (mode != QIcon::Normal && qApp != nullptr) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        const QSize s = pm.size();
        // The pixmap can be smaller than the rectangle: a 32-pixel image in a 48-pixel width
        // starts 8 pixels in.
        painter->drawPixmap(rect.x() + (rect.width() - s.width()) / 2,
                            rect.y() + (rect.height() - s.height()) / 2, pm);
    }

  private:
    // The smallest image at least as big as `size`, else the biggest.
    const QPixmap* BestFor(const QSize& size) const {
        const QPixmap* best = nullptr;
        for (const QPixmap& p : m_pixmaps) {
            const bool covers = p.width() >= size.width() && p.height() >= size.height();
            if (best == nullptr) {
                best = &p;
                continue;
            }
            const bool bestCovers = best->width() >= size.width() && best->height() >= size.height();
            const long area = static_cast<long>(p.width()) * p.height();
            const long bestArea = static_cast<long>(best->width()) * best->height();
            // A covering image beats one that does not cover; among covering ones the smaller area
            // wins, among the others the larger, and a tie keeps the earlier. With square images
            // of 16, 32 and 48, a request for 20 takes 32 and a request for 64 takes 48.
            if ((covers && (!bestCovers || area < bestArea)) || (!covers && !bestCovers && area > bestArea)) {
                best = &p;
            }
        }
        return best;
    }

    QList<QPixmap> m_pixmaps;
};

} // namespace

QImage ToQImage(const IconImage& image) {
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const bool masked = !image.mask.empty();
    // A negative size has wrapped in the unsigned count by now, but the sign tests reject it
    // first. The 16 palette entries are required because the loop below indexes with four bits,
    // and the size checks keep its pixel and mask reads in range.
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
            // A non-zero mask entry makes the pixel transparent; an image without a mask is opaque
            // throughout.
            const int alpha = masked && image.mask[i] != 0 ? 0 : 255;
            out.setPixel(x, y, qRgba(RedOf(c), GreenOf(c), BlueOf(c), alpha));
        }
    }
    return out;
}

QIcon ToQIcon(std::span<const IconImage> images) {
    QList<QPixmap> pixmaps;
    for (const IconImage& image : images) {
        const QImage pixels = ToQImage(image);
        if (!pixels.isNull()) {
            pixmaps.append(QPixmap::fromImage(pixels));
        }
    }
    if (pixmaps.isEmpty()) {
        return QIcon();
    }
    // The icon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new ImageIconEngine(std::move(pixmaps)));
}

} // namespace quorby
