/*
 * Checks over real D-Bus connections that the inhibitor asks the screen saver service to hold off,
 * returns the service's cookie when it is destroyed, and logs one Info line where that cannot be
 * done. main points the default session bus at a path that does not exist, so the tests that need
 * a bus start a dbus-daemon and pass the inhibitor a function that connects to it. The fake
 * service and the inhibitor share one thread under two connection names, so the fake's slots run
 * only while SpinUntil turns the event loop.
 */
#include "platform/qt/ScreenSaverInhibitor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <optional>

#include "platform/headless/MemoryLog.h"

namespace {

using platform::LogLevel;
using platform::MemoryLog;
using platform::ScreenSaverInhibitor;

// Runs the Qt event loop until `done` holds, for at most `milliseconds` (generous, so that a
// busy machine only makes the test slower).
bool SpinUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    // processEvents returns as soon as nothing is pending, so this loop polls rather than sleeps,
    // and `done` is asked again after each pass.
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met in the very last pass counts even though the
    // deadline has expired.
    return done();
}

// The desktop session's screen saver service, as a stand-in on a bus of the test's own.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Not 0, so that a cookie carried back is told apart from a default value.
    static constexpr uint kCookie = 42;
    QString application;
    QString reason;
    // Empty until UnInhibit arrives, which keeps "not lifted yet" distinct from a lift with the
    // wrong cookie.
    std::optional<uint> lifted;

public slots:
    // The slot's name and types are its D-Bus signature, two strings in and one unsigned 32-bit
    // number out; changing them here would make the call miss.
    uint Inhibit(const QString& applicationName, const QString& reasonForInhibit) {
        application = applicationName;
        reason = reasonForInhibit;
        return kCookie;
    }
    void UnInhibit(uint cookie) { lifted = cookie; }
};

// A private message bus daemon, ended with the test.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        // scripts/bootstrap.sh installs it.
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is not installed";
        // --nofork keeps the daemon as the very process QProcess started, so that TearDown can end
        // it, and --print-address=1 writes the bus address to standard output.
        daemon_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon_.waitForStarted(20000));
        // Waits for a whole line, so that the address is not read half-written; the line feed at
        // its end is trimmed off below.
        ASSERT_TRUE(SpinUntil([this] { return daemon_.canReadLine(); }));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    // Qt keeps named connections for the whole process and returns the existing one for a name in
    // use. Without these disconnects the next test would get a connection to a daemon that has
    // ended.
    void TearDown() override {
        QDBusConnection::disconnectFromBus("service");
        QDBusConnection::disconnectFromBus("app");
        // GoogleTest runs TearDown even after a failed assertion in SetUp, when the daemon may not
        // have started.
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            daemon_.waitForFinished(20000);
        }
    }
    // Different names give separate connections, so messages really pass through the daemon. A
    // name added in a test must also be disconnected in TearDown.
    QDBusConnection Connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }

    QProcess daemon_;
    QString address_;
    MemoryLog log;
};

TEST(ScreenSaverInhibitorTest, WithoutASessionBusTheScreenIsLeftToTheSessionInOneLine) {
    MemoryLog log;
    ScreenSaverInhibitor inhibitor(log);

    // No event loop turns in this test, so the line must be logged within the calls themselves,
    // and the second call must add none.
    inhibitor.NeverSleep();
    inhibitor.NeverSleep();

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Info);
    EXPECT_NE(log.lines[0].message.find("no session bus"), std::string::npos);
    EXPECT_FALSE(inhibitor.IsInhibiting());
}

TEST_F(PrivateBus, TheScreenSaverIsInhibitedWhileTheAppRunsAndLiftedAfter) {
    FakeScreenSaver screenSaver;
    QDBusConnection service = Connect("service");
    // The name and the object are registered before the inhibitor exists, so that its first call
    // finds a service to answer it.
    ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
    ASSERT_TRUE(service.registerObject("/org/freedesktop/ScreenSaver", &screenSaver,
                                       QDBusConnection::ExportAllSlots));
    {
        ScreenSaverInhibitor inhibitor(log, [this] { return Connect("app"); });
        inhibitor.NeverSleep();
        inhibitor.NeverSleep();

        ASSERT_TRUE(SpinUntil([&] { return inhibitor.IsInhibiting(); }));
        EXPECT_FALSE(screenSaver.application.isEmpty());
        EXPECT_FALSE(screenSaver.reason.isEmpty());
        EXPECT_FALSE(screenSaver.lifted);
    }
    // The inhibitor is gone by now, but its message still has to be delivered; the "app"
    // connection stays open until TearDown, which lets it arrive.
    ASSERT_TRUE(SpinUntil([&] { return screenSaver.lifted.has_value(); }));
    EXPECT_EQ(*screenSaver.lifted, FakeScreenSaver::kCookie);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrivateBus, WithoutTheServiceTheScreenIsLeftToTheSessionInOneLine) {
    ScreenSaverInhibitor inhibitor(log, [this] { return Connect("app"); });

    // The bus works here but nobody has registered the service name, so the failure comes back as
    // a reply and the log is awaited through the event loop.
    inhibitor.NeverSleep();

    ASSERT_TRUE(SpinUntil([&] { return !log.lines.empty(); }));
    // Room for a second line, which must not come.
    SpinUntil([] { return false; }, 200);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Info);
    EXPECT_NE(log.lines[0].message.find("left to the desktop session"), std::string::npos);
    EXPECT_FALSE(inhibitor.IsInhibiting());
}

}  // namespace

// The tests need their own main because the event loop needs a QCoreApplication. The address is
// set first, before anything can open the default bus.
int main(int argc, char** argv) {
    // No test here may reach the session bus of whoever runs it: the default bus is one that
    // does not exist.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/karaoke-test-bus");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ScreenSaverInhibitorTest.moc"
