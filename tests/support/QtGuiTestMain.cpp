#include <gtest/gtest.h>

#include <QGuiApplication>

// The Qt Quick tests run in an offscreen window, on any machine.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
