#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Long enough that a busy machine only makes the waits longer.
inline constexpr int kPatienceMs = 20'000;

// Runs the event loop until `done`, or for at most `ms` milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int ms = kPatienceMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && !timer.hasExpired(ms)) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}
