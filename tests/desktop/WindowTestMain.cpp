#include <gtest/gtest.h>

#include <QGuiApplication>

// The window tests need an application object for their windows and event loops.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
