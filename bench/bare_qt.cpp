// The floor of the start-up figures: a bare Qt program with a main window of the screen's size and a
// menu bar, that ends after its first paint (or, with --stay, keeps running, for the idle figure).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cstring>

namespace {

class Client final : public QWidget {
  public:
    explicit Client(bool stay) : m_stay(stay) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(255, 230, 220));
        if (!m_stay) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

  private:
    bool m_stay;
};

} // namespace

int main(int argc, char** argv) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &app, &QApplication::quit);
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.setCentralWidget(new Client(stay));
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    return app.exec();
}
