// The main of the window test binaries: Qt's offscreen platform, no display.

#include <gtest/gtest.h>

#include <QApplication>

#include "VeskFonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VESKER_TEST_RUNTIME_DIR
    // A private runtime folder of the build's, so that Qt does not warn of a missing one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", VESKER_TEST_RUNTIME_DIR);
#endif
    QApplication Application(argc, argv);
    // A test's window closing must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // The faces the program itself uses, so that what fits here fits there.
    InstallFontStandIns();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
