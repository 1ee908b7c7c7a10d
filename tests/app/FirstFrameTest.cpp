#include "app/desktop/FirstFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QThread>
#include <thread>

namespace {

TEST(FirstFrameTest, RunsOnceOnTheWindowsThreadWhenTwoFramesAreReportedAtOnce) {
    QQuickWindow window;
    int runs = 0;
    bool onWindowThread = false;
    AfterFirstFrame(window, [&] {
        ++runs;
        onWindowThread = QThread::currentThread() == window.thread();
    });
    // As the render thread does: two swaps reported before the first report is handled.
    std::thread render([&] {
        emit window.frameSwapped();
        emit window.frameSwapped();
    });
    render.join();
    QCoreApplication::processEvents();
    emit window.frameSwapped();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onWindowThread);
}

}  // namespace
