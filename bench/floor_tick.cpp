// The least Qt costs for a tick's visible work, the floor the game's tick is measured against: a bare
// window of the screen's size with a black field of 7 x 7 cells, where every 4 s the seven numbers
// shown are erased and seven new ones drawn in other cells, in bold Liberation Sans at the cell height
// of the game's numbers (a twentieth of the client height). Only the fourteen cells are asked to be
// repainted; Qt paints and flushes just those.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <random>

namespace {

constexpr int kTickMilliseconds = 4000;
constexpr int kGrid = 7;
constexpr int kShown = 7;

struct Shown {
    int cell = 0; // row * 7 + column
    QString text;
};

class Field final : public QWidget {
  public:
    Field() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_font.setFamily("Liberation Sans");
        m_font.setBold(true);
        NewShowing();
        QObject::connect(&m_ticks, &QTimer::timeout, this, [this] { Tick(); });
        m_ticks.start(kTickMilliseconds);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        // The font's cell (ascent and descent) is the height asked for, as for the game's numbers.
        const int cellHeight = height() / 20;
        int pixels = cellHeight;
        for (m_font.setPixelSize(pixels); pixels > 1 && QFontMetrics(m_font).height() > cellHeight;) {
            m_font.setPixelSize(--pixels);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), Qt::black);
        p.setFont(m_font);
        p.setPen(QColor(255, 222, 200));
        for (const Shown& s : m_shown) {
            const QRect cell = CellText(s.cell);
            if (event->region().intersects(cell)) {
                p.drawText(cell, Qt::AlignCenter, s.text);
            }
        }
    }

  private:
    // The inner rectangle of a cell, on the game's play area.
    QRect CellText(int cell) const {
        const int left = width() / 10, top = height() / 14;
        const int cw = ((21 * width()) / 22 - left) / kGrid, ch = ((9 * height()) / 10 - top) / kGrid;
        const QRect outer(left + (cell % kGrid) * cw, top + (cell / kGrid) * ch, cw, ch);
        return outer.adjusted(cw / 10, ch / 10, -cw / 10, -ch / 10);
    }
    void NewShowing() {
        std::array<bool, kGrid * kGrid> used{};
        for (Shown& s : m_shown) {
            int cell = 0;
            do {
                cell = static_cast<int>(m_random() % (kGrid * kGrid));
            } while (used[cell]);
            used[cell] = true;
            s = Shown{cell, QString::number(10 + m_random() % 490)};
        }
    }
    void Tick() {
        for (const Shown& s : m_shown) {
            update(CellText(s.cell));
        }
        NewShowing();
        for (const Shown& s : m_shown) {
            update(CellText(s.cell));
        }
    }

    QFont m_font;
    std::array<Shown, kShown> m_shown;
    std::minstd_rand m_random{1};
    QTimer m_ticks;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Field field; // as large as the game's window, which sets its geometry too (no window manager)
    field.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    field.showMaximized();
    return app.exec();
}
