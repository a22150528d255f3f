// The least Qt costs for the game's first screen, the floor its start-up and memory are measured
// against: a bare main window of the screen's size with a File and a Help menu whose client paints a
// page of text once, wrapped to its width, in bold Liberation Sans at the game's help text height (a
// thirty-fourth of the client height), about as much text as the game's instruction screen.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kSentences = 24;

QString PageText() {
    QString text;
    for (int i = 0; i < kSentences; ++i) {
        text += QString("Sentence %1 of this page tells the reader what to do next, and why it matters. ")
                    .arg(i + 1);
        if (i % 6 == 5) {
            text += "\n\n";
        }
    }
    return text;
}

class Page final : public QWidget {
  public:
    Page() : m_text(PageText()) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_font.setFamily("Liberation Sans");
        m_font.setBold(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const int cellHeight = height() / 34;
        int pixels = cellHeight;
        for (m_font.setPixelSize(pixels); pixels > 1 && QFontMetrics(m_font).height() > cellHeight;) {
            m_font.setPixelSize(--pixels);
        }
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 230, 220));
        p.setFont(m_font);
        p.drawText(rect().adjusted(width() / 40, height() / 20, -width() / 40, -height() / 8),
                   Qt::TextWordWrap, m_text);
    }

  private:
    QString m_text;
    QFont m_font;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &app, &QApplication::quit);
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.setCentralWidget(new Page);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    return app.exec();
}
