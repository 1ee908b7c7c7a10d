#include <gtest/gtest.h>

#include <QGuiApplication>

// The window tests need an application object for their windows and event loops; they run
// offscreen unless a platform is chosen.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
