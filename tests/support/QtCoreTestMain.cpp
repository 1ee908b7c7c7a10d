#include <gtest/gtest.h>

#include <QCoreApplication>

// For tests of Qt parts that need an application but no display.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
