// Text drawn from kept shapes and kept line pixels: the same pixels as Qt's own drawText at the same
// baseline, for sizes inside and above Qt's glyph cache, at scale 1 and magnified; kept text stays
// apart per device resolution and the caches stay within their bounds.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/qt/draw/LineImageCache.h"
#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/draw/TextCaches.h"

namespace quorby {
namespace {

constexpr Color kText = MakeColor(200, 30, 90);

// A background that differs at every pixel, so that any change in blending shows.
QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
        }
    }
    return image;
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct TextCase {
    int cell;
    double scale;
};

class KeptTextPixels : public testing::TestWithParam<TextCase> {};

// Cells of 22 and 45 stay in Qt's glyph cache; 82 (73-pixel letters) and 45 magnified twice do not.
INSTANTIATE_TEST_SUITE_P(Sizes, KeptTextPixels,
                         testing::Values(TextCase{22, 1}, TextCase{45, 1}, TextCase{82, 1}, TextCase{45, 2},
                                         TextCase{82, 2}));

TEST_P(KeptTextPixels, MatchQtsOwnTextDrawing) {
    const auto [cell, scale] = GetParam();
    FontSpec request;
    request.height = cell;
    request.face = "Arial Bold";
    const Font font(request);
    const std::string text = "1 3 \xC9gjp";
    const int w = static_cast<int>(cell * 6 * scale);
    const int h = static_cast<int>(cell * 3 * scale);
    QImage expected = Pattern(w, h);
    QImage drawn = expected;
    {
        QPainter painter(&expected);
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const ResolvedFont resolved = FontMapper().Resolve(request);
        painter.setFont(resolved.font);
        painter.setPen(QColor(RedOf(kText), GreenOf(kText), BlueOf(kText)));
        painter.drawText(QPoint(5, cell + resolved.ascent), QString::fromLatin1(text.c_str()));
    }
    TextCaches kept;
    for (int pass = 0; pass < 2; ++pass) { // the second draw comes from the kept line
        QImage image = drawn;
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            QtSurface s(painter, Point{}, &kept);
            s.SelectFont(&font);
            s.SetBkMode(BkMode::Transparent);
            s.SetTextColor(kText);
            s.TextOut(5, cell, text);
        }
        // Where two letters' smoothed edges share a pixel, blending them in another order may round
        // one step apart; nothing else may change.
        EXPECT_LE(LargestChannelDifference(image, expected), 2) << "draw " << pass;
        EXPECT_GT(LargestChannelDifference(image, drawn), 100) << "no text drawn, draw " << pass;
    }
}

TEST(KeptText, KeepsPixelsOnlyOfLinesDrawnAgain) {
    // Big letters, which are kept without a probe; draws 1..3 of one line, then another line once.
    FontSpec request;
    request.height = 90;
    request.face = "Arial Bold";
    const Font font(request);
    TextCaches kept;
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QtSurface s(painter, Point{}, &kept);
    s.SelectFont(&font);
    s.SetTextColor(kText);
    const struct {
        const char* text;
        bool kept;
    } draws[] = {{"Once", false}, {"Once", true}, {"Once", true}, {"Other", true}};
    std::size_t before = 0;
    for (const auto& draw : draws) {
        s.TextOut(5, 5, draw.text);
        const std::size_t bytes = kept.lines.Bytes();
        EXPECT_EQ(bytes > 0, draw.kept) << draw.text;
        if (std::string_view(draw.text) == "Other") {
            EXPECT_EQ(bytes, before) << "a line drawn once was kept";
        }
        before = bytes;
    }
}

TEST(KeptText, MeasuresApartOnDevicesOfOtherResolutions) {
    // Point sizes follow the device resolution; a kept measurement of one device must not serve another.
    QFont font("Liberation Sans");
    font.setPointSize(12);
    QImage screen(1, 1, QImage::Format_RGB32);
    QImage page(1, 1, QImage::Format_RGB32);
    page.setDotsPerMeterX(47244); // 1200 dpi
    page.setDotsPerMeterY(47244);
    ShapedTextCache cache;
    const int onScreen = cache.Width(font, ShapingDeviceOf(&screen), "Wide words");
    const int onPage = cache.Width(font, ShapingDeviceOf(&page), "Wide words");
    EXPECT_EQ(onScreen, QFontMetrics(font, &screen).horizontalAdvance("Wide words"));
    EXPECT_EQ(onPage, QFontMetrics(font, &page).horizontalAdvance("Wide words"));
    EXPECT_GT(onPage, 5 * onScreen);
}

TEST(KeptText, StaysWithinItsBounds) {
    QFont font("Liberation Sans");
    font.setPixelSize(20);
    QImage image(1, 1, QImage::Format_RGB32);
    const ShapingDevice device = ShapingDeviceOf(&image);
    ShapedTextCache cache;
    LineImageCache lines;
    const int first = cache.Width(font, device, "0");
    for (std::size_t i = 0; i < ShapedTextCache::kMaxEntries + 50; ++i) {
        cache.Width(font, device, QString::number(i));
    }
    EXPECT_EQ(cache.Size(), ShapedTextCache::kMaxEntries);
    EXPECT_EQ(cache.Width(font, device, "0"), first); // measured again after it was dropped

    font.setPixelSize(150);
    const ShapedLine shaped = cache.Line(font, device, "888");
    for (int colour = 0; colour < 200; ++colour) {
        lines.Find(font, device.devType, device.dpiY, "888", QColor(colour, 0, 0), 2, shaped.runs);
    }
    EXPECT_LE(lines.Bytes(), LineImageCache::kMaxBytes);
    EXPECT_GT(lines.Bytes(), LineImageCache::kMaxBytes / 2);
}

} // namespace
} // namespace quorby
