// The anchors of the desktop figures, bare Qt programs built with the game's flags:
//   (no option)  a main window of the screen's size with a menu bar that ends after its first paint;
//   --stay       the same window, kept running (the idle and memory figures);
//   --plain      a plain QWidget shown maximised, kept running;
//   --tick       the menu-bar window repainting all of its client every 4 s, as a round's ticks come.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cstring>

namespace {

constexpr int kTickMilliseconds = 4000;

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

bool HasOption(int argc, char** argv, const char* option) {
    return argc > 1 && std::strcmp(argv[1], option) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool plain = HasOption(argc, argv, "--plain");
    const bool tick = HasOption(argc, argv, "--tick");
    const bool stay = plain || tick || HasOption(argc, argv, "--stay");
    QApplication app(argc, argv);
    if (plain) {
        QWidget widget; // as large as the game's window, which sets its geometry too (no window manager)
        widget.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        widget.showMaximized();
        return app.exec();
    }
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &app, &QApplication::quit);
    window.menuBar()->addMenu("&Help")->addAction("&About");
    auto* client = new Client(stay);
    window.setCentralWidget(client);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    QTimer ticks;
    if (tick) {
        QObject::connect(&ticks, &QTimer::timeout, client, [client] { client->repaint(); });
        ticks.start(kTickMilliseconds);
    }
    return app.exec();
}
