// The quorby program: answers --help and --version on the terminal, then runs the game on the desktop.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/CommandLine.h"
#include "app/QuorbyApp.h"
#include "app/Resources/SoundResources.h"
#include "platform/framework/TestTime.h"
#include "platform/qt/framework/QtAppHost.h"
#include "platform/qt/sound/AlsaSoundPlayer.h"

namespace {

using namespace quorby;

// For start-up measurements and whole-program tests: the game ends right after its view's first paint.
constexpr const char* EXIT_AFTER_PAINT_VARIABLE = "QUORBY_EXIT_AFTER_FIRST_PAINT";

// Ends the event loop once the view has handled its first paint event.
class FirstPaintExit final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->inherits("quorby::QtViewWidget")) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

// --help and --version are answered before any display is needed. Returns -1 to go on.
int AnswerInfoOptions(int argc, char** argv) {
    switch (FindInfoRequest(std::vector<std::string>(argv + 1, argv + argc), false)) {
    case InfoRequest::Help:
        std::fputs(HelpText(true).c_str(), stdout);
        return EXIT_SUCCESS;
    case InfoRequest::Version:
        std::fputs(VersionText().c_str(), stdout);
        return EXIT_SUCCESS;
    case InfoRequest::None:
        break;
    }
    return -1;
}

// While the platform plugin starts, Qt's complaints are held back; a fatal one (no display) becomes one
// line and a failure status instead of an abort with a core dump.
QByteArray g_startupMessage;
// The command line's usage error, judged before Qt took its options out: options are checked before the
// display, so where none can be opened this error is the one reported.
std::string g_earlyUsageError;

void ReportUsageError(const std::string& error) {
    std::fputs(error.c_str(), stderr);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    (void)context;
    if (g_startupMessage.isEmpty()) { // the first complaint names the cause
        g_startupMessage = message.toLocal8Bit().split('\n').front();
    }
    if (type == QtFatalMsg) {
        if (!g_earlyUsageError.empty()) {
            ReportUsageError(g_earlyUsageError);
            std::fflush(nullptr);
            std::_Exit(EXIT_USAGE);
        }
        std::fprintf(stderr, "quorby: no display available (%s)\n", g_startupMessage.constData());
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
}

bool HasDisplayHint() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    if (const int answered = AnswerInfoOptions(argc, argv); answered >= 0) {
        return answered;
    }
    g_earlyUsageError =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), {.skipToolkitOptions = true}).error;
    if (!HasDisplayHint()) {
        if (!g_earlyUsageError.empty()) {
            ReportUsageError(g_earlyUsageError);
            return EXIT_USAGE;
        }
        std::fprintf(stderr, "quorby: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    // Wayland's app id and the desktops' match to the menu entry; X11's WM_CLASS stays "quorby", the
    // program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORBY_APP_ID));

    // Qt has taken its own options out of argv: what is left is judged exactly.
    CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), {});
    if (!line.error.empty()) {
        ReportUsageError(line.error);
        return EXIT_USAGE;
    }
    std::vector<std::string> operands = std::move(line.operands);
    AlsaSoundPlayer sound(&FindSoundResource);
    QtAppHost host(std::string(APP_TITLE_TEXT), sound, std::move(operands));
    if (const TestTime fixed = TestTimeFromEnvironment(); fixed.time) {
        host.GetClock().FixTime(*fixed.time);
    } else if (!fixed.complaint.empty()) {
        std::fprintf(stderr, "quorby: %s\n", fixed.complaint.c_str());
    }
    FirstPaintExit firstPaintExit;
    if (!qEnvironmentVariableIsEmpty(EXIT_AFTER_PAINT_VARIABLE)) {
        application.installEventFilter(&firstPaintExit);
    }
    CQuorbyApp theApp(host.Framework());
    const int status = host.Run(theApp);
    // Qt 6.4's Wayland plugin can deadlock while it takes its connection apart (its event thread waits
    // for a read that never comes), and the process would never end. Everything the game writes is
    // written by now, so the process ends here and the compositor drops the connection.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
