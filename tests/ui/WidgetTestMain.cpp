// Runs the widget tests inside one QApplication, on Qt's offscreen platform unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/ui/PrivateStateHome.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Windows made outside a test's own harness keep their journals here, never in the home.
    const PrivateStateHome stateHome;
    return RUN_ALL_TESTS();
}
