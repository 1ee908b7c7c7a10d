#pragma once

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Log.h"
#include "platform/ScreenSleep.h"

namespace platform {

// Keeps the desktop session's screen saver away while the app runs: it asks the session's
// org.freedesktop.ScreenSaver service to inhibit it, and lifts the inhibition when it goes away.
// Where there is no session bus or no such service, the screen is left to the desktop session
// and one log line says so. The bus is connected when the inhibition is first asked for, not
// when the app starts: connecting waits for the bus's answer. The answer to the inhibition
// arrives on the Qt event loop; nothing waits for it.
class ScreenSaverInhibitor : public ScreenSleep {
public:
    using Connect = std::function<QDBusConnection()>;

    explicit ScreenSaverInhibitor(Log& log, Connect connect = &QDBusConnection::sessionBus);
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;
    ~ScreenSaverInhibitor() override;

    // Asks once; later calls change nothing.
    void NeverSleep() override;

    // True once the service has granted the inhibition.
    bool IsInhibiting() const { return cookie_.has_value(); }

private:
    void Granted(QDBusPendingCallWatcher& answer);

    Log& log_;
    Connect connect_;
    std::optional<QDBusConnection> bus_;
    std::unique_ptr<QDBusPendingCallWatcher> pending_;
    std::optional<uint> cookie_;
    bool asked_ = false;
};

}  // namespace platform
