// The view on a scaled desktop (QT_SCALE_FACTOR; CTest runs this program at 1, 1.5 and 2): the layout,
// the drawing and the mouse count device pixels, so a screen plays as an unscaled one with as many.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/framework/QtViewWidget.h"

namespace quorby {
namespace {

// Paints its client white and keeps the points its presses arrive at.
class PressView final : public View {
  public:
    void OnDraw(Surface& s) override {
        const Brush white(MakeColor(255, 255, 255));
        const Pen pen(MakeColor(255, 255, 255));
        s.SelectBrush(&white);
        s.SelectPen(&pen);
        s.Rectangle(Rect{0, 0, 4000, 3000});
    }
    void OnLButtonDown(unsigned, Point p) override { presses.push_back(p); }
    std::vector<Point> presses;
};

// What the view draws in each case: an outlined cell and a number, as the board does.
void DrawCell(Surface& s) {
    const Brush red(MakeColor(255, 0, 0));
    const Pen green(MakeColor(0, 255, 0));
    s.SelectBrush(&red);
    s.SelectPen(&green);
    s.Rectangle(Rect{10, 20, 30, 40});
    FontSpec request;
    request.height = 61;
    request.face = "Arial";
    const Font font(request);
    s.SelectFont(&font);
    s.SetTextColor(MakeColor(0, 0, 128));
    s.TextOut(40, 50, "7919");
}

int MaxChannelDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

TEST(DesktopScale, TheClientDrawingAndPressesCountDevicePixels) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    struct Case {
        QSize device;  // the screen's pixels the view covers
        Size client;   // the client the game lays out
        double factor; // device pixels per client pixel
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, 1.0},
        {{3840, 2160}, {1920, 1080}, 2.0},
        {{774, 534}, {774, 534}, 1.0}, // too few device pixels: the game's minimum stops it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.width() << "x" << c.device.height() << " at " << ratio);
        QtViewWidget widget;
        PressView view;
        widget.SetView(&view);
        widget.resize((QSizeF(c.device) / ratio).toSize());
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 30000));
        const Rect rc = widget.GetClientRect();
        EXPECT_EQ(rc.Width(), c.client.cx);
        EXPECT_EQ(rc.Height(), c.client.cy);

        // Crisp: the drawing lands on device pixels as on an unscaled screen of that many pixels.
        {
            auto s = widget.OpenClientSurface();
            DrawCell(*s);
        }
        const QImage shown = widget.BackingImage();
        ASSERT_EQ(shown.size(), c.device);
        QImage expected(c.device, QImage::Format_RGB32);
        expected.fill(Qt::white);
        expected.setDevicePixelRatio(c.factor);
        {
            QtSurface s(expected);
            DrawCell(s);
        }
        const QRect drawn = QRectF(QPointF(0, 0), QSizeF(300, 150) * c.factor).toRect();
        EXPECT_LE(MaxChannelDifference(shown.copy(drawn), expected.copy(drawn)), 2);
        EXPECT_EQ(shown.pixelColor(QPointF(QPointF(10, 20) * c.factor).toPoint()), QColor(0, 255, 0));
        EXPECT_EQ(shown.pixelColor(QPointF(QPointF(11, 21) * c.factor).toPoint()), QColor(255, 0, 0))
            << "a one-pixel outline covers one client pixel of device pixels";

        // A press at a device pixel reaches the client pixel that covers it.
        const QPointF devicePress(1001, 501);
        QMouseEvent press(QEvent::MouseButtonPress, devicePress / ratio,
                          widget.mapToGlobal(devicePress / ratio), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        ASSERT_EQ(view.presses.size(), 1u);
        EXPECT_EQ(view.presses[0].x, static_cast<int>(std::floor(1001 / c.factor)));
        EXPECT_EQ(view.presses[0].y, static_cast<int>(std::floor(501 / c.factor)));
    }
}

} // namespace
} // namespace quorby
