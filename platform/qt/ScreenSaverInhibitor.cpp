/*
 * Asks the session bus for an inhibition and keeps the cookie that the answer carries, since
 * UnInhibit needs it to lift that inhibition. NeverSleep connects and sends the call, Granted
 * later stores the cookie or logs the error, and the destructor sends the cookie back.
 */
#include "platform/qt/ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <string>
#include <utility>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const char* const kLeftToSession = "the screen saver is left to the desktop session: ";

QDBusMessage ScreenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

QString ApplicationName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("karaoke") : name;
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(Log& log, Connect connect)
    : log_(log), connect_(std::move(connect)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    // Without a cookie there is nothing to lift, and bus_ may still be empty if NeverSleep was not
    // called.
    if (!cookie_)
        return;
    QDBusMessage lift = ScreenSaverCall(QStringLiteral("UnInhibit"));
    lift << *cookie_;
    bus_->send(lift);
}

void ScreenSaverInhibitor::NeverSleep() {
    if (asked_)
        return;
    // Set before connecting, so a failed attempt is not repeated or logged again.
    asked_ = true;
    bus_ = connect_();
    if (!bus_->isConnected()) {
        log_.Info(std::string(kLeftToSession) + "no session bus");
        return;
    }
    QDBusMessage inhibit = ScreenSaverCall(QStringLiteral("Inhibit"));
    inhibit << ApplicationName() << QStringLiteral("Singing along");
    pending_ = std::make_unique<QDBusPendingCallWatcher>(bus_->asyncCall(inhibit));
    QObject::connect(pending_.get(), &QDBusPendingCallWatcher::finished,
                     [this](QDBusPendingCallWatcher* answer) { Granted(*answer); });
}

void ScreenSaverInhibitor::Granted(QDBusPendingCallWatcher& answer) {
    const QDBusPendingReply<uint> reply = answer;
    if (reply.isError())
        log_.Info(std::string(kLeftToSession) + reply.error().message().toStdString());
    else
        cookie_ = reply.value();
    // The watcher is still emitting the signal that led here, so it is released from pending_ and
    // left for the event loop to delete.
    pending_.release()->deleteLater();
}

}  // namespace platform
