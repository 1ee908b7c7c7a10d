/*
 * Passes each log message, decoded from UTF-8, to Qt's message log at the severity that matches
 * its level.
 */
#include "platform/qt/QtLog.h"

#include <QLoggingCategory>
#include <QString>

namespace platform {

namespace {
// With the threshold at warning, Info messages stay silent until a logging rule enables them.
Q_LOGGING_CATEGORY(karaokeLog, "karaoke", QtWarningMsg)
}  // namespace

void QtLog::Write(LogLevel level, std::string_view message) {
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    switch (level) {
        case LogLevel::Info:
            qCInfo(karaokeLog).noquote() << text;
            break;
        case LogLevel::Warning:
            qCWarning(karaokeLog).noquote() << text;
            break;
        case LogLevel::Error:
            qCCritical(karaokeLog).noquote() << text;
            break;
    }
}

}  // namespace platform
