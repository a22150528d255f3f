// The main of the Qt-backed tests: a QApplication on the offscreen platform unless one is chosen, and
// no session bus, as for the whole program.
#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    putenv(const_cast<char*>(quorby::testsupport::NO_SESSION_BUS));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
